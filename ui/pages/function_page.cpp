/*
 * Lays out the function page and the side-key page, and binds each control to its setting through
 * a SettingBinder owned by the page. The function page has three columns: labelled option lists, a
 * column of switches, and on the right a VOX panel above the band and password panel. The
 * communication mode hides or shows the VOX panel, and an event filter on the password field
 * reports its focus loss to the settings. The side-key page shows one bound key list beside the
 * program picture, plus a hidden second group. Both pages retext through their binder, and the
 * function page also retexts its group title from the caption table.
 */
#include "ui/pages/function_page.h"
#include "ui/shell/widget_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

#include "model/radio_settings.h"
#include "ui/binding/setting_binding.h"
#include "ui/shell/app_icon.h"

namespace qx {

namespace {

// The captions that are no setting's label; the settings' labels come from their descriptions.
constexpr CaptionRow kFunctionCaptions[] = {{"bsSkinNotebook1", 20}};

// Every option list is at least 130 wide and grows to its longest item; a caller may widen it
// further.
QComboBox* combo(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setMinimumWidth(130);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the longest item of any language fits
    return box;
}

// The label beside a setting's control.
QLabel* label(SettingBinder& binder, const char* name, std::string_view key)
{
    // No text is set here: bindCaption has the binder give the label the caption of setting `key`.
    auto* l = named(new QLabel, name);
    binder.bindCaption(l, key);
    return l;
}

// The focus moving to another control; another window or a popup taking it leaves the field as it is.
bool leavesField(const QFocusEvent& event)
{
    // A focus loss for either of these two reasons returns false, so only a move to another
    // control counts as leaving the field.
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

QCheckBox* check(QWidget* parent, const char* name) { return named(new QCheckBox(parent), name); }

}  // namespace

FunctionPage::FunctionPage(RadioSettings& settings, QWidget* parent) : QWidget(parent), settings_(settings)
{
    setObjectName(QStringLiteral("functionPage"));
    // The binder is a child of the page, so it lives as long as the page does.
    binder_ = new SettingBinder(settings_, this);

    // The built-in Chinese title stays until retranslate replaces it from kFunctionCaptions, whose
    // only entry names this group.
    group_ = named(new QGroupBox(QStringLiteral("基本功能"), this), "bsSkinNotebook1");

    // Left: the lists.
    struct ListRow {
        const char* label;
        const char* box;
        std::string_view key;
    };
    // Each row pairs a label and an option list bound to the same key; the array order is the
    // on-screen order from top to bottom.
    const ListRow lists[] = {
        {"bsSkinStdLabel18", "bsSkinComboBox1", keys::APO},
        {"bsSkinStdLabel17", "bsSkinComboBox4", keys::ScanKind},
        {"bsSkinStdLabel21", "bsSkinComboBox8", keys::Step},
        {"labelVfoMr", "bsSkinComboBox7", keys::VfoMr},
        {"labelMrFreqMrCh", "bsSkinComboBox12", keys::MrFreqMrCh},
        {"bsSkinStdLabel4", "bsSkinComboBox9", keys::Squelch},
        {"bsSkinStdLabel10", "bsSkinComboBox10", keys::TOT},
        {"bsSkinStdLabel48", "bsSkinComboBox18", keys::Monitor},
    };
    auto* listGrid = new QGridLayout;
    listGrid->setHorizontalSpacing(12);
    listGrid->setVerticalSpacing(10);
    int row = 0;
    for (const ListRow& r : lists) {
        listGrid->addWidget(label(*binder_, r.label, r.key), row, 0);
        // The combo is parented to the group while its label has no parent yet; once the grid is
        // nested in the group's layout, Qt reparents every widget in it into the group.
        QComboBox* box = combo(group_, r.box);
        binder_->bindOption(box, r.key);
        listGrid->addWidget(box, row, 1);
        ++row;
    }
    // After the loop row is 8, so the stretch goes on the row under the last list and keeps the
    // rows packed at the top.
    listGrid->setRowStretch(row, 1);

    // Middle: the switches.
    struct FlagRow {
        const char* name;
        std::string_view key;
    };
    const FlagRow flags[] = {
        {"bsSkinCheckRadioBox8", keys::Beep},  {"bsSkinCheckRadioBox11", keys::KeyLock},
        {"bsSkinCheckRadioBox10", keys::Save}, {"bsSkinCheckRadioBox12", keys::FMEnable},
        {"bsSkinCheckRadioBox13", keys::EMG},
    };
    auto* flagColumn = new QVBoxLayout;
    flagColumn->setSpacing(14);
    for (const FlagRow& f : flags) {
        QCheckBox* box = check(group_, f.name);
        binder_->bindFlag(box, f.key);
        flagColumn->addWidget(box);
    }
    flagColumn->addStretch();

    // Right, top: the VOX group, which the communication mode shows or hides.
    voxPanel_ = named(new QFrame(group_), "bsSkinPanel7");
    voxPanel_->setFrameShape(QFrame::StyledPanel);
    auto* voxGrid = new QGridLayout(voxPanel_);
    voxGrid->setVerticalSpacing(10);
    voxGrid->addWidget(label(*binder_, "bsSkinStdLabel24", keys::VoxSQL), 0, 0);
    QComboBox* voxSql = combo(voxPanel_, "bsSkinComboBox15");
    binder_->bindOption(voxSql, keys::VoxSQL);
    voxGrid->addWidget(voxSql, 0, 1);
    voxGrid->addWidget(label(*binder_, "bsSkinStdLabel25", keys::VoxDelay), 1, 0);
    QComboBox* voxDelay = combo(voxPanel_, "bsSkinComboBox17");
    binder_->bindOption(voxDelay, keys::VoxDelay);
    voxGrid->addWidget(voxDelay, 1, 1);
    QCheckBox* voxRx = check(voxPanel_, "bsSkinCheckRadioBox9");
    binder_->bindFlag(voxRx, keys::VoxRX);
    // The VOX receive switch spans both columns, under the two lists.
    voxGrid->addWidget(voxRx, 2, 0, 1, 2);

    // Right, bottom: band expansion, band and password.
    auto* bandPanel = named(new QFrame(group_), "bsSkinPanel2");
    bandPanel->setFrameShape(QFrame::StyledPanel);
    auto* bandGrid = new QGridLayout(bandPanel);
    bandGrid->setVerticalSpacing(10);
    QCheckBox* expFreq = check(bandPanel, "bsSkinCheckRadioBox14");
    binder_->bindFlag(expFreq, keys::ExpFreq);
    bandGrid->addWidget(expFreq, 0, 0, 1, 2);
    bandGrid->addWidget(label(*binder_, "bsSkinStdLabel15", keys::Band), 1, 0);
    QComboBox* band = combo(bandPanel, "bsSkinComboBox22");
    binder_->bindOption(band, keys::Band);
    bandGrid->addWidget(band, 1, 1);
    QCheckBox* changePassword = check(bandPanel, "bsSkinCheckRadioBox21");
    binder_->bindFlag(changePassword, keys::ChangePassword);
    bandGrid->addWidget(changePassword, 2, 0);
    password_ = named(new QLineEdit(bandPanel), "bsSkinEdit15");
    password_->setContextMenuPolicy(Qt::NoContextMenu);
    binder_->bindText(password_, keys::Password);
    // The page filters the field's events so that eventFilter can tell the settings when focus
    // leaves it.
    password_->installEventFilter(this);
    bandGrid->addWidget(password_, 2, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(voxPanel_);
    right->addWidget(bandPanel);
    right->addStretch();

    // The margins leave room under the group box's title; the three column layouts go in from left
    // to right.
    auto* columns = new QHBoxLayout(group_);
    columns->setContentsMargins(16, 18, 16, 16);
    columns->setSpacing(28);
    columns->addLayout(listGrid);
    columns->addLayout(flagColumn);
    columns->addLayout(right);

    // The stretch under the group keeps it at its natural height at the top of the page.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(group_);
    outer->addStretch();
}

void FunctionPage::setCommunicationMode(int mode)
{
    mode_ = mode;
    // Any mode other than single-head shows the panel, so a mode number that is neither behaves
    // like dual-head.
    voxPanel_->setVisible(mode_ != kSingleHeadMode);
}

void FunctionPage::showEvent(QShowEvent* event)
{
    // The panel is only ever hidden here, never shown, so in dual-head it keeps the visibility
    // setCommunicationMode gave it.
    if (mode_ == kSingleHeadMode)
        voxPanel_->hide();
    QWidget::showEvent(event);
}

bool FunctionPage::eventFilter(QObject* watched, QEvent* event)
{
    // bsSkinEdit15Exit: a password that is not six digits long falls back when the field is left.
    if (watched == password_ && event->type() == QEvent::FocusOut && leavesField(*static_cast<QFocusEvent*>(event)))
        settings_.leavePasswordField();
    // The event is never consumed, so the field still handles its own focus-out after the settings
    // were told.
    return QWidget::eventFilter(watched, event);
}

void FunctionPage::retranslate(const LanguageText& text)
{
    // The captions that belong to no setting are retexted first, then the binder retexts
    // everything it bound.
    retextCaptions(*this, kFunctionCaptions, text);
    binder_->retranslate(text);
}

SideKeyPage::SideKeyPage(RadioSettings& settings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sideKeyPage"));
    binder_ = new SettingBinder(settings, this);

    // The group names the side key: its title follows the setting's label, but before any language it
    // reads "键设定", as the second key's group does.
    group_ = named(new QGroupBox(this), "bsSkinNotebook10");
    // setTitle comes after bindCaption, so the built-in title stands until the next retranslate
    // replaces it.
    binder_->bindCaption(group_, keys::KeyAssignment);
    group_->setTitle(QStringLiteral("键设定"));
    QComboBox* key = combo(group_, "bsSkinComboBox5");
    // Widened past the 130 minimum that combo gives.
    key->setMinimumWidth(180);
    binder_->bindOption(key, keys::KeyAssignment);
    auto* groupLayout = new QVBoxLayout(group_);
    groupLayout->setContentsMargins(16, 18, 16, 16);
    groupLayout->addWidget(key);
    groupLayout->addStretch();

    // The second key's group exists for the link only; nothing ever shows it.
    auto* hidden = named(new QGroupBox(this), "bsSkinNotebook8");
    binder_->bindCaption(hidden, keys::KeyAssignment2);
    QComboBox* key2 = combo(hidden, "bsSkinComboBox3");
    binder_->bindOption(key2, keys::KeyAssignment2);
    (new QVBoxLayout(hidden))->addWidget(key2);
    // Hidden, yet its caption and list stay bound and are retexted with the rest, so the second
    // key's setting stays linked.
    hidden->hide();

    auto* picture = named(new QLabel(this), "bsSkinImage1");
    // The radio picture from programPixmap, drawn at 260 pixels square.
    picture->setPixmap(programPixmap(260));
    picture->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(group_);
    left->addWidget(hidden);
    left->addStretch();

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(24);
    // Equal stretch factors split the page into two halves: the key groups and the picture.
    outer->addLayout(left, 1);
    outer->addWidget(picture, 1);
}

void SideKeyPage::retranslate(const LanguageText& text) { binder_->retranslate(text); }

}  // namespace qx
