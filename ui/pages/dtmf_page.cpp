/*
 * Builds the DTMF page as two tabs, system and parameters. Their spin boxes, check boxes, lists
 * and text fields are each bound to one RadioSettings key through a SettingBinder, which also
 * supplies their labels. The call list works differently: it is a read-only table of ten entries
 * under a header row, and one line edit laid over the clicked entry writes each change straight
 * into the settings. The page observes the settings, and valueChanged redraws a call entry
 * whenever its key changes, whoever changed it. retranslate passes the bound controls to the
 * binder and renames the rest itself.
 */
#include "ui/pages/dtmf_page.h"
#include "ui/shell/widget_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "files/language.h"
#include "ui/binding/setting_binding.h"

namespace qx {

namespace {

// Table row 0 is the header, so entry i sits on row i + 1 and keys::call(i) holds its text.
constexpr int kCallRows = 10;

// The group titles; the settings' labels come from their descriptions.
constexpr CaptionRow kCaptions[] = {
    {"bsSkinNotebook2", 106},
    {"bsSkinNotebook5", 121},
    {"bsSkinNotebook11", 124},
    {"bsSkinNotebook9", 140},
};

// The label beside a setting's control.
QLabel* label(SettingBinder& binder, const char* name, std::string_view key)
{
    auto* l = named(new QLabel, name);
    binder.bindCaption(l, key);
    return l;
}

// The call list's entry column is headed by the entries' label.
const LabelSource& callLabel() { return findSetting(keys::call(0))->label; }

QGroupBox* group(QWidget* parent, const char* name, const char* title)
{
    return named(new QGroupBox(QString::fromUtf8(title), parent), name);
}

// The call list's header row and number column: shown, never selected or edited.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(228, 228, 232));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

int callIndexOf(std::string_view key)
{
    // Maps a settings key back to its entry, 0 to 9, and gives -1 for any other key.
    for (int i = 0; i < kCallRows; ++i)
        if (keys::call(i) == key)
            return i;
    return -1;
}

}  // namespace

DtmfPage::DtmfPage(RadioSettings& settings, QWidget* parent) : QWidget(parent), settings_(settings)
{
    setObjectName(QStringLiteral("dtmfPage"));
    // One binder serves the whole page; retranslate passes the language on to it.
    binder_ = new SettingBinder(settings_, this);
    SettingBinder* const binder = binder_;

    tabs_ = named(new QTabWidget(this), "bsSkinPageControl5");
    auto* system = named(new QWidget, "bsSkinTabSheet28");
    auto* params = named(new QWidget, "bsSkinTabSheet29");
    tabs_->addTab(system, QStringLiteral("系统"));
    tabs_->addTab(params, QStringLiteral("参数"));

    // ---- tab "系统": timing ----
    QGroupBox* timing = group(system, "bsSkinNotebook2", "系统");
    auto* timingGrid = new QGridLayout(timing);
    timingGrid->setContentsMargins(14, 16, 14, 14);
    timingGrid->setVerticalSpacing(10);
    struct NumberRow {
        const char* label;
        const char* spin;
        std::string_view key;
    };
    // Each row binds one spin box to its key and puts that key's caption beside it.
    const NumberRow numbers[] = {
        {"bsSkinStdLabel47", "bsSkinSpinEdit17", keys::DigitTime},
        {"bsSkinStdLabel30", "bsSkinSpinEdit9", keys::DigitSpace},
        {"bsSkinStdLabel31", "bsSkinSpinEdit10", keys::FirstDigit},
        {"bsSkinStdLabel32", "bsSkinSpinEdit13", keys::Pretime},
        {"bsSkinStdLabel33", "bsSkinSpinEdit14", keys::StarHashDelay},
    };
    int row = 0;
    for (const NumberRow& n : numbers) {
        auto* spin = named(new QSpinBox(timing), n.spin);
        spin->setMinimumWidth(90);
        binder->bindNumber(spin, n.key);
        timingGrid->addWidget(label(*binder, n.label, n.key), row, 0);
        timingGrid->addWidget(spin, row, 1);
        ++row;
    }
    auto* ackDecode = named(new QCheckBox(timing), "bsSkinCheckRadioBox19");
    binder->bindFlag(ackDecode, keys::AckDecode);
    // The check boxes span both columns below the numbers, and the stretch row after them keeps
    // every row at the top.
    timingGrid->addWidget(ackDecode, row++, 0, 1, 2);
    auto* sideTone = named(new QCheckBox(timing), "bsSkinCheckRadioBox1");
    binder->bindFlag(sideTone, keys::DtmfSide);
    timingGrid->addWidget(sideTone, row++, 0, 1, 2);
    timingGrid->setRowStretch(row, 1);

    // ---- tab "系统": call list ----
    QGroupBox* calls = group(system, "bsSkinNotebook5", "呼叫列表");
    // Eleven rows by two columns: the header row and ten entries, across the number column and the
    // entry text.
    callList_ = named(new QTableWidget(kCallRows + 1, 2, calls), "bsSkinStringGrid1");
    callList_->horizontalHeader()->hide();
    callList_->verticalHeader()->hide();
    callList_->verticalHeader()->setDefaultSectionSize(22);
    callList_->setColumnWidth(0, 60);
    callList_->horizontalHeader()->setStretchLastSection(true);
    // There is no built-in editing; every entry changes through editor_.
    callList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    callList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list instead of walking its cells, and the event filter also lets Tab pass.
    callList_->setTabKeyNavigation(false);
    callList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    callList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for every row with no scroll bar: 22 × 11 = 242 pixels, plus the frame on both
    // sides.
    callList_->setFixedHeight(22 * (kCallRows + 1) + 2 * callList_->frameWidth());
    callList_->setMinimumWidth(250);
    callList_->setItem(0, 0, fixedItem(QStringLiteral("序号")));
    // The entry column header starts from the built-in string of the entries' label, and
    // retranslate replaces it.
    callList_->setItem(0, 1, fixedItem(QString::fromStdString(StringTable::builtIn().text(callLabel().string))));
    for (int i = 0; i < kCallRows; ++i) {
        // The number column shows 0 to 9, each padded by three spaces.
        callList_->setItem(i + 1, 0, fixedItem(QStringLiteral("   ") + QString::number(i)));
        auto* entry = new QTableWidgetItem;
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        callList_->setItem(i + 1, 1, entry);
        showCall(i);
    }
    callList_->installEventFilter(this);
    // A click on an entry opens the editor over that entry.
    connect(callList_, &QTableWidget::cellClicked, this, &DtmfPage::openCallEditor);

    // A child of the viewport, so visualItemRect gives its geometry in the right coordinates.
    editor_ = named(new QLineEdit(callList_->viewport()), "bsSkinEdit14");
    // The length and character set come from the first entry's setting and are used for all ten
    // entries.
    editor_->setMaxLength(findSetting(keys::call(0))->maxLength);
    editor_->setValidator(new CharSetValidator(findSetting(keys::call(0))->chars, editor_));
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->setFrame(false);
    // Reached by typing on the list or clicking it, never by Tab from the list it sits on.
    editor_->setFocusPolicy(Qt::ClickFocus);
    editor_->hide();
    // Each keystroke is written to the settings at once. Enter hides the editor and gives the
    // focus back to the list.
    connect(editor_, &QLineEdit::textEdited, this, &DtmfPage::callEdited);
    connect(editor_, &QLineEdit::returnPressed, this, &DtmfPage::closeCallEditor);
    connect(editor_, &QLineEdit::editingFinished, this, &DtmfPage::callEntryEdited);

    auto* callLayout = new QVBoxLayout(calls);
    callLayout->setContentsMargins(12, 16, 12, 12);
    callLayout->addWidget(callList_);
    callLayout->addStretch();

    // ---- tab "系统": PTT ID ----
    QGroupBox* ptt = group(system, "groupPttId", "PTT ID");
    auto* pttGrid = new QGridLayout(ptt);
    pttGrid->setContentsMargins(14, 16, 14, 12);
    pttGrid->setHorizontalSpacing(12);
    pttGrid->setVerticalSpacing(8);
    auto* showPtt = named(new QCheckBox(ptt), "bsSkinCheckRadioBox20");
    binder->bindFlag(showPtt, keys::DisplayPttId);
    auto* pttType = named(new QComboBox(ptt), "bsSkinComboBox27");
    pttType->setMinimumWidth(110);
    pttType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    binder->bindOption(pttType, keys::PttId);
    auto* bot = named(new QLineEdit(ptt), "bsSkinEdit3");
    auto* eot = named(new QLineEdit(ptt), "bsSkinEdit4");
    for (QLineEdit* code : {bot, eot}) {
        code->setContextMenuPolicy(Qt::NoContextMenu);
        code->setMinimumWidth(150);
        // Enter in BOT or EOT also moves the focus to the call list.
        connect(code, &QLineEdit::returnPressed, this, &DtmfPage::closeCallEditor);
    }
    binder->bindText(bot, keys::BOT);
    binder->bindText(eot, keys::EOT);
    pttGrid->addWidget(showPtt, 0, 0, 1, 2);
    pttGrid->addWidget(label(*binder, "bsSkinStdLabel35", keys::PttId), 0, 2);
    pttGrid->addWidget(pttType, 0, 3);
    pttGrid->addWidget(label(*binder, "bsSkinStdLabel36", keys::BOT), 1, 0);
    pttGrid->addWidget(bot, 1, 1);
    pttGrid->addWidget(label(*binder, "bsSkinStdLabel37", keys::EOT), 1, 2);
    pttGrid->addWidget(eot, 1, 3);
    pttGrid->setColumnStretch(4, 1);

    auto* systemTop = new QHBoxLayout;
    systemTop->setSpacing(12);
    systemTop->addWidget(timing, 1);
    systemTop->addWidget(calls, 1);
    auto* systemLayout = new QVBoxLayout(system);
    systemLayout->setContentsMargins(8, 8, 8, 8);
    systemLayout->setSpacing(10);
    systemLayout->addLayout(systemTop);
    systemLayout->addWidget(ptt);
    systemLayout->addStretch();

    // ---- tab "参数": decode and stun ----
    QGroupBox* decode = group(params, "bsSkinNotebook11", "解码");
    auto* decodeGrid = new QGridLayout(decode);
    decodeGrid->setContentsMargins(14, 16, 14, 14);
    decodeGrid->setHorizontalSpacing(12);
    decodeGrid->setVerticalSpacing(10);
    auto* groupId = named(new QComboBox(decode), "bsSkinComboBox46");
    groupId->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    binder->bindOption(groupId, keys::Group);
    auto* ownId = named(new QLineEdit(decode), "bsSkinEdit5");
    ownId->setContextMenuPolicy(Qt::NoContextMenu);
    ownId->setMinimumWidth(150);
    binder->bindText(ownId, keys::Private);
    auto* autoReset = named(new QSpinBox(decode), "bsSkinSpinEdit21");
    binder->bindNumber(autoReset, keys::AutoReset);
    decodeGrid->addWidget(label(*binder, "bsSkinStdLabel85", keys::Group), 0, 0);
    decodeGrid->addWidget(groupId, 0, 1);
    decodeGrid->addWidget(label(*binder, "bsSkinStdLabel86", keys::Private), 1, 0);
    decodeGrid->addWidget(ownId, 1, 1);
    decodeGrid->addWidget(label(*binder, "bsSkinStdLabel14", keys::AutoReset), 2, 0);
    decodeGrid->addWidget(autoReset, 2, 1);
    struct FlagRow {
        const char* name;
        std::string_view key;
    };
    const FlagRow flags[] = {
        {"bsSkinCheckRadioBox18", keys::AutoAck},
        {"bsSkinCheckRadioBox6", keys::DtmfBeep},
        {"bsSkinCheckRadioBox17", keys::Strip},
    };
    // The flags start below the three setting rows.
    row = 3;
    for (const FlagRow& f : flags) {
        auto* box = named(new QCheckBox(decode), f.name);
        binder->bindFlag(box, f.key);
        decodeGrid->addWidget(box, row++, 0, 1, 2);
    }

    QGroupBox* stun = group(decode, "bsSkinNotebook9", "遥毙");
    auto* stunGrid = new QGridLayout(stun);
    stunGrid->setContentsMargins(14, 16, 14, 12);
    stunGrid->setHorizontalSpacing(12);
    stunGrid->setVerticalSpacing(10);
    auto* stunOn = named(new QCheckBox(stun), "bsSkinCheckRadioBox16");
    binder->bindFlag(stunOn, keys::Stun);
    auto* stunCode = named(new QLineEdit(stun), "bsSkinEdit16");
    stunCode->setContextMenuPolicy(Qt::NoContextMenu);
    binder->bindText(stunCode, keys::StunCode);
    auto* stunType = named(new QComboBox(stun), "bsSkinComboBox14");
    stunType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    binder->bindOption(stunType, keys::StunType);
    stunGrid->addWidget(stunOn, 0, 0, 1, 2);
    stunGrid->addWidget(label(*binder, "bsSkinStdLabel88", keys::StunCode), 1, 0);
    stunGrid->addWidget(stunCode, 1, 1);
    stunGrid->addWidget(label(*binder, "bsSkinStdLabel34", keys::StunType), 2, 0);
    stunGrid->addWidget(stunType, 2, 1);
    // The stun group sits beside the decode rows, spanning all six of them and aligned to the top.
    decodeGrid->addWidget(stun, 0, 2, row, 1, Qt::AlignTop);
    decodeGrid->setColumnStretch(3, 1);
    decodeGrid->setRowStretch(row, 1);

    auto* paramsLayout = new QVBoxLayout(params);
    paramsLayout->setContentsMargins(8, 8, 8, 8);
    paramsLayout->addWidget(decode);
    paramsLayout->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(tabs_);

    // Registered last, once callList_ exists, because valueChanged writes into it.
    settings_.addObserver(this);
}

DtmfPage::~DtmfPage()
{
    // The widget below takes the call editor down after this: its focus leaving then must not reach
    // a page that is gone.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    settings_.removeObserver(this);
}

void DtmfPage::showFirstTab() { tabs_->setCurrentIndex(0); }

void DtmfPage::hideCallEditor() { editor_->hide(); }

void DtmfPage::showCall(int index)
{
    // Entry i is shown on row i + 1 with the settings' current text.
    callList_->item(index + 1, 1)->setText(QString::fromStdString(settings_.text(keys::call(index))));
}

void DtmfPage::placeEditor()
{
    // An editorRow_ of 0 means no entry has been clicked yet, and the editor is then left where it
    // is.
    if (editorRow_ > 0)
        editor_->setGeometry(callList_->visualItemRect(callList_->item(editorRow_, 1)));
}

void DtmfPage::openCallEditor(int row, int column)
{
    if (row < 1 || column != 1)
        return;  // the header row and the number column are not selectable
    // The editor is hidden and cleared before it moves, then shown with the entry's current text.
    // Nothing is written until the user edits it.
    editor_->hide();
    editor_->clear();
    editorRow_ = row;
    placeEditor();
    editor_->show();
    editor_->setText(callList_->item(row, 1)->text());
}

bool DtmfPage::typeIntoCall(const QString& typed)
{
    if (typed.size() != 1)
        return false;  // navigation and modifier keys belong to the list
    const QChar c = typed.at(0);
    QString text;
    // Backspace leaves the text empty, so it clears the entry. Any other character must pass the
    // entries' character filter, and characters outside ASCII are refused outright.
    if (c != QLatin1Char('\b')) {
        const std::optional<char> kept =
            c.unicode() < 0x80 ? filterTypedChar(findSetting(keys::call(0))->chars, static_cast<char>(c.unicode()))
                               : std::nullopt;
        // A refused key (Enter, Escape, a letter after "D") leaves the entry as it is.
        if (!kept)
            return true;
        // The kept character, as the filter returns it.
        text = QString(QLatin1Char(*kept));
    }
    // Only a click gives the editor a target; typing before any click has nowhere to go.
    if (editorRow_ == 0)
        return true;
    placeEditor();
    editor_->show();
    // The typed key replaces the entry rather than adding to it: typing 5 on row 3 sets call 2 to
    // "5". setText emits no textEdited, so callEdited is run here directly.
    editor_->setText(text);
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->setCursorPosition(text.size());
    callEdited(text);
    return true;
}

void DtmfPage::callEdited(const QString& text)
{
    // Row r edits keys::call(r - 1), so row 1 is call 0.
    if (editorRow_ > 0)
        settings_.assignText(keys::call(editorRow_ - 1), text.toStdString());
}

void DtmfPage::closeCallEditor()
{
    editor_->hide();
    // The list takes the focus back, so further typing reaches typeIntoCall.
    callList_->setFocus(Qt::OtherFocusReason);
}

bool DtmfPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == callList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on to the next control, as everywhere on the pages.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // typeIntoCall returns false only for keys whose text is not one character, and those go
        // on to the list.
        if (typeIntoCall(key->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DtmfPage::valueChanged(std::string_view key)
{
    // Keys other than the ten call entries are ignored here.
    if (const int i = callIndexOf(key); i >= 0)
        showCall(i);
}

void DtmfPage::retranslate(const LanguageText& text)
{
    retextCaptions(*this, kCaptions, text);
    binder_->retranslate(text);
    // The tab titles and the header row are renamed here because none of them is bound; the entry
    // column header follows the entries' label.
    tabs_->setTabText(0, text(106));
    tabs_->setTabText(1, text(107));
    callList_->item(0, 0)->setText(text(122));
    callList_->item(0, 1)->setText(text(callLabel().string));
}

}  // namespace qx
