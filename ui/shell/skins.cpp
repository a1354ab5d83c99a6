/*
 * Turns a skin number into the application's look. coloursOf picks the skin's colour set, palette
 * maps those colours onto palette roles, and styleSheet fills the shared template by replacing its
 * @ tokens with colours and with resource paths of the arrow images built into the program. apply
 * sets the Fusion style, then the palette, then the style sheet on the whole application. An
 * out-of-range skin number falls back to skin 1 in both palette and styleSheet. The arrow
 * resources are registered once, on the first call to styleSheet, before any sheet that names them
 * is returned.
 */
#include "ui/shell/skins.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>

#include <utility>

#include "ui/shell/skin_colours.h"

// The arrow images are compiled into the static ui library; naming them here keeps the linker from
// dropping them. Resource names live in the global namespace.
static void initArrowResources() { Q_INIT_RESOURCE(skin_arrows); }

namespace qx::skins {
namespace {

// Maps skin numbers 1..3 to indices 0..2; any invalid number, such as 0 or 7, gives index 0 and so
// skin 1's colours, which keeps the array index in range for every input.
const Colours& coloursOf(int skin) { return kColours[static_cast<size_t>(isValid(skin) ? skin - 1 : 0)]; }

// Every @name here is a token that styleSheet replaces, colour tokens by "#rrggbb" strings and
// image tokens by resource paths; a token added here needs an entry in styleSheet's colour list or
// in kArrows, or it stays in the sheet as literal text that Qt cannot use.
constexpr const char* kTemplate = R"(
QMainWindow, QDialog { background: @window; }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barTop, stop:1 @barBottom);
  border-bottom: 1px solid @border; color: @text; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: @accent; color: @accentText; border-radius: 3px; }
QMenu { background: @base; color: @text; border: 1px solid @border; padding: 3px; }
QMenu::item { padding: 4px 26px 4px 24px; }
QMenu::item:selected { background: @accent; color: @accentText; }
QMenu::item:disabled { color: @disabledText; }
QMenu::separator { height: 1px; background: @border; margin: 3px 6px; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barTop, stop:1 @barBottom);
  border: none; border-bottom: 1px solid @border; spacing: 4px; padding: 2px 4px; }
QToolBar::separator { width: 1px; background: @border; margin: 4px 6px; }
QToolBar QToolButton { color: @text; border: 1px solid transparent; border-radius: 4px; padding: 3px 8px; }
QToolBar QToolButton:hover { border-color: @border; background: @base; }
QToolBar QToolButton:pressed { background: @accent; color: @accentText; }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barBottom, stop:1 @barTop);
  border-top: 1px solid @border; color: @text; }
QStatusBar::item { border: none; }
QTabWidget::pane { background: @panel; border: 1px solid @border; border-radius: 3px; top: -1px; }
QTabBar::tab { color: @text; padding: 5px 16px; margin-right: 2px; border: 1px solid @border;
  border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barTop, stop:1 @barBottom); }
QTabBar::tab:selected { background: @panel; border-top: 3px solid @accent; }
QTabBar::tab:!selected:hover { background: @base; }
QGroupBox { color: @text; border: 1px solid @border; border-radius: 4px; margin-top: 12px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }
QPushButton { color: @text; border: 1px solid @border; border-radius: 4px; padding: 4px 14px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barTop, stop:1 @barBottom); }
QPushButton:hover { border-color: @accent; }
QPushButton:pressed { background: @accent; color: @accentText; }
QPushButton:disabled { color: @disabledText; }
QLineEdit, QSpinBox, QComboBox { background: @base; color: @text; border: 1px solid @border;
  border-radius: 3px; padding: 2px 4px; selection-background-color: @accent; selection-color: @accentText; }
QLineEdit:focus, QSpinBox:focus, QComboBox:focus { border-color: @accent; }
QLineEdit:disabled, QSpinBox:disabled, QComboBox:disabled { color: @disabledText; }
QLineEdit:disabled, QSpinBox:disabled { background: @panel; }
QComboBox { padding-right: 24px; }
QComboBox:disabled { background: @panel; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 20px;
  border: none; border-left: 1px solid @border; border-top-right-radius: 2px; border-bottom-right-radius: 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barTop, stop:1 @barBottom); }
QComboBox::drop-down:hover { background: @header; }
QComboBox::drop-down:on { background: @barBottom; }
QComboBox::drop-down:disabled { background: @panel; }
QComboBox::down-arrow { image: url("@imgComboDown"); width: 9px; height: 5px; }
QComboBox::down-arrow:on { top: 1px; }
QComboBox::down-arrow:disabled { image: url("@imgComboDim"); }
QSpinBox { padding-right: 22px; }
QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: padding; width: 18px; border: none;
  border-left: 1px solid @border;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @barTop, stop:1 @barBottom); }
QSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 2px; }
QSpinBox::down-button { subcontrol-position: bottom right; border-top: 1px solid @border;
  border-bottom-right-radius: 2px; }
QSpinBox::up-button:hover, QSpinBox::down-button:hover { background: @header; }
QSpinBox::up-button:pressed, QSpinBox::down-button:pressed { background: @accent; }
QSpinBox::up-button:disabled, QSpinBox::down-button:disabled,
QSpinBox::up-button:off, QSpinBox::down-button:off { background: @panel; }
QSpinBox::up-arrow { image: url("@imgSpinUp"); width: 7px; height: 4px; }
QSpinBox::down-arrow { image: url("@imgSpinDown"); width: 7px; height: 4px; }
QSpinBox::up-arrow:pressed { image: url("@imgSpinUpPressed"); }
QSpinBox::down-arrow:pressed { image: url("@imgSpinDownPressed"); }
QSpinBox::up-arrow:disabled, QSpinBox::up-arrow:off { image: url("@imgSpinUpDim"); }
QSpinBox::down-arrow:disabled, QSpinBox::down-arrow:off { image: url("@imgSpinDownDim"); }
QComboBox QAbstractItemView { background: @base; color: @text; selection-background-color: @accent;
  selection-color: @accentText; border: 1px solid @border; outline: none; }
QTableView, QTableWidget { background: @base; color: @text; gridline-color: @border; border: 1px solid @border; }
QTableView QLineEdit, QTableView QComboBox { border: 1px solid @accent; border-radius: 0; padding: 0 2px; }
QTableView QComboBox { padding-right: 15px; }
QTableView QComboBox::drop-down { width: 13px; border-radius: 0; }
QTableView QHeaderView::section { background: @header; color: @text; border: none; border-right: 1px solid @border;
  border-bottom: 1px solid @border; padding: 3px; }
QTableCornerButton::section { background: @header; border: none; }
QProgressBar { background: @base; border: 1px solid @border; border-radius: 3px; text-align: center; color: @text; }
QProgressBar::chunk { background: @chunk; border-radius: 2px; }
QCheckBox, QRadioButton, QLabel { color: @text; }
QCheckBox:disabled, QLabel:disabled { color: @disabledText; }
)";

// The arrows are drawn at build time into the program's resources: a style sheet can only name an
// image by path, and a file written at run time could vanish with its folder.
QString arrowPath(const Arrow& arrow, const Colours& colours)
{
    // A ":" path names a compiled-in Qt resource; for the combo arrow in skin 1 the text colour
    // #1b2a3a at 9x5 gives ":/arrows/down-1b2a3a-9x5.png".
    return QStringLiteral(":%1/%2").arg(QLatin1String(kArrowPrefix),
                                        QString::fromStdString(arrowFileName(arrow, colours)));
}

}  // namespace

// The range is inclusive at both ends, so 1, 2 and 3 are valid and 0 or 4 are not.
bool isValid(int skin) { return skin >= kFirst && skin <= kLast; }

QPalette palette(int skin)
{
    const Colours& c = coloursOf(skin);
    // Starts from a default palette; roles not set below keep their default colours.
    QPalette p;
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::WindowText, QColor(c.text));
    p.setColor(QPalette::Base, QColor(c.base));
    // Alternating rows take the panel colour, a shade beside the base colour of edit fields and
    // lists.
    p.setColor(QPalette::AlternateBase, QColor(c.panel));
    p.setColor(QPalette::Text, QColor(c.text));
    // A palette role holds one flat colour, so buttons take the bottom stop of the bar gradient
    // that the style sheet draws.
    p.setColor(QPalette::Button, QColor(c.barBottom));
    p.setColor(QPalette::ButtonText, QColor(c.text));
    p.setColor(QPalette::Highlight, QColor(c.accent));
    p.setColor(QPalette::HighlightedText, QColor(c.accentText));
    p.setColor(QPalette::ToolTipBase, QColor(c.base));
    p.setColor(QPalette::ToolTipText, QColor(c.text));
    // setColor without a group sets every group, so these disabled colours must come after the
    // calls above or they would be overwritten; only the three text roles change when disabled.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(c.disabledText));
    return p;
}

QString styleSheet(int skin)
{
    const Colours& c = coloursOf(skin);
    // The pairs are replaced in this order, which matters wherever one token is a prefix of
    // another.
    const std::pair<const char*, const char*> tokens[] = {
        {"@window", c.window},
        {"@panel", c.panel},
        {"@base", c.base},
        {"@text", c.text},
        {"@barTop", c.barTop},
        {"@barBottom", c.barBottom},
        {"@border", c.border},
        {"@accentText", c.accentText},
        {"@accent", c.accent},
        {"@header", c.header},
        {"@disabledText", c.disabledText},
        {"@chunk", c.chunk},
    };
    // "@accentText" is replaced before "@accent", which is its prefix.
    QString sheet = QString::fromLatin1(kTemplate);
    // A function-local static is initialised only once, even when several threads call at the same
    // time, so the resources are registered on the first call and before any path to them reaches
    // a sheet.
    static const bool arrowsRegistered = (initArrowResources(), true);
    (void)arrowsRegistered;
    // Images first: their tokens hold no colour token as a prefix, but a colour token could be theirs.
    for (const Arrow& arrow : kArrows)
        sheet.replace(QLatin1String(arrow.token), arrowPath(arrow, c));
    // With skin 1, replacing "@accent" first would turn "@accentText" into "#2f6fb5Text", which is
    // not a colour.
    for (const auto& [token, colour] : tokens)
        sheet.replace(QLatin1String(token), QLatin1String(colour));
    // Each token listed in kArrows or in the colour list has been replaced.
    return sheet;
}

// This sets the box's own style sheet, which replaces any sheet the box had before but still
// combines with the application sheet. As a result the box keeps the skin's colours and follows
// only this one extra rule.
void keepVisibleItemLimit(QComboBox& box) { box.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }")); }

void apply(int skin)
{
    // Fusion draws the same on every desktop, so the skins look as designed everywhere.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        // QStyleFactory returns null for an unknown style name; then the current style stays and
        // only the palette and sheet change. The check above skips this whenever Fusion is already
        // active, so switching skins again keeps the same style object.
        if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    // Application-wide, so open dialogs and windows opened later take the new colours.
    QApplication::setPalette(palette(skin));
    // Replaces the whole application sheet, so none of the previous skin's rules survive a switch.
    qApp->setStyleSheet(styleSheet(skin));
}

}  // namespace qx::skins
