/*
 * Turns language stores into lookups from string number to text, and writes those texts onto child
 * widgets found by object name. Only labels, buttons and group boxes take the text.
 */
#include "ui/binding/language_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "files/language.h"

namespace qx {

LanguageText languageTextOf(const LanguageStore& store)
{
    // The store is captured by reference and read at each call, so it must outlive the returned
    // function.
    return [&store](int number) { return QString::fromStdString(store.text(number)); };
}

LanguageText builtInText()
{
    return [](int number) { return QString::fromStdString(StringTable::builtIn().text(number)); };
}

void setCaption(QWidget& widget, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget))
        group->setTitle(caption);
}

void retextCaptions(QWidget& root, std::span<const CaptionRow> rows, const LanguageText& text)
{
    for (const CaptionRow& row : rows) {
        // findChild searches the whole subtree and takes the first child with that name.
        QWidget* w = root.findChild<QWidget*>(QString::fromLatin1(row.name));
        if (!w)
            continue;
        // A number the language lacks keeps the caption shown before rather than blanking it.
        const QString t = text(row.number);
        if (t.isEmpty())
            continue;
        // The suffix follows the language text, so text "Power" with suffix ":" shows "Power:".
        setCaption(*w, t + QString::fromUtf8(row.suffix));
    }
}

}  // namespace qx
