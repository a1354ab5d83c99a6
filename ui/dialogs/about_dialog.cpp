/*
 * Builds the about box: a 64-pixel program icon to the left of four stacked labels, and a button
 * at the bottom right that accepts the dialog. The labels are kept in lines_, so setLine and line
 * can reach them by a number from 1. The constructor fills only the first label, in bold at 1.2
 * times the font size, and the fourth label; callers set the others. showCentred sizes the box,
 * centres it and runs it modally.
 */
#include "ui/dialogs/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/app_icon.h"
#include "ui/shell/shell_texts.h"
#include "ui/shell/window_placement.h"

namespace qx {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setTitleText(QStringLiteral("关于"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(programPixmap(64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Component names of the four lines, top to bottom.
    const char* names[4] = {"bsSkinStdLabel3", "bsSkinStdLabel4", "bsSkinStdLabel2", "bsSkinStdLabel1"};
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    // lines_ has four entries, the same count as names, so each label takes the component name at
    // its own index.
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i] = new QLabel(this);
        lines_[i]->setObjectName(QString::fromLatin1(names[i]));
        lines_[i]->setMinimumWidth(240);
        text->addWidget(lines_[i]);
    }
    QFont product = lines_[0]->font();
    product.setBold(true);
    product.setPointSizeF(product.pointSizeF() * 1.2);
    lines_[0]->setFont(product);
    lines_[0]->setText(QStringLiteral("QX-4100D"));
    lines_[3]->setText(QString::fromUtf8(shell::kMakerName));
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon);
    top->addLayout(text, 1);

    button_ = new QPushButton(QStringLiteral("Ok"), this);
    button_->setObjectName(QStringLiteral("bsSkinButton2"));
    button_->setDefault(true);
    button_->setMinimumWidth(88);
    connect(button_, &QPushButton::clicked, this, &AboutDialog::closeBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 18, 18, 14);
    outer->setSpacing(14);
    outer->addLayout(top);
    outer->addLayout(buttons);
    // layout() is the outer layout just set on the dialog. SetFixedSize keeps the dialog at its
    // layout's size hint, so texts set later resize the box instead of being clipped.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::setLine(int line, const QString& text)
{
    // Lines are numbered from 1, so setLine(0, ...) and setLine(5, ...) change nothing.
    if (line >= 1 && line <= static_cast<int>(lines_.size()))
        lines_[static_cast<size_t>(line - 1)]->setText(text);
}

QString AboutDialog::line(int line) const
{
    // The same 1..4 range applies here; any other number yields an empty string, and the array is
    // never indexed with it.
    if (line < 1 || line > static_cast<int>(lines_.size()))
        return {};
    return lines_[static_cast<size_t>(line - 1)]->text();
}

// For example, "About" becomes the title "About...".
void AboutDialog::setTitleText(const QString& aboutText) { setWindowTitle(aboutText + QStringLiteral("...")); }

void AboutDialog::setButtonText(const QString& text) { button_->setText(text); }

void AboutDialog::showCentred()
{
    // The box is sized first so that centring uses its final size, after the caller's texts are
    // in.
    adjustSize();
    centreOnScreen(*this);
    exec();
}

void AboutDialog::closeBox() { accept(); }

}  // namespace qx
