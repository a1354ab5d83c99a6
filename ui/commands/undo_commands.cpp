/*
 * Drives Undo and Redo from the document's EditHistory. Both the menu items and an
 * application-wide key filter call undo and redo. These commit any open grid edit, read the step's
 * name before moving, and then bring the place of that step into view. A history observer relabels
 * the items with step names, enables them and sets the window's modified mark on every change.
 * History starts on the window's first show.
 */
#include "ui/commands/undo_commands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStackedWidget>
#include <QTabWidget>

#include "document/step_names.h"
#include "model/codeplug.h"
#include "ui/binding/setting_binding.h"
#include "ui/grid/channel_grid.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

enum class HistoryKey { None, Undo, Redo };

// Ctrl+Z is Undo, and Ctrl+Y or Ctrl+Shift+Z is Redo. The keypad modifier is ignored, and any
// other modifier, such as Alt, gives None.
HistoryKey historyKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return HistoryKey::Undo;
    if ((event.key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (event.key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

// The steps that change channels are seen on the grid (or on the single-channel page, if that is
// where the user is).
bool changesChannels(StepKind kind)
{
    // Setting and whole-document kinds return false; every other kind counts as a channel change.
    switch (kind) {
    case StepKind::Setting:
    case StepKind::NewDocument:
    case StepKind::Open:
    case StepKind::Read:
    case StepKind::BandCheck: return false;
    default: return true;
    }
}

}  // namespace

UndoCommands::UndoCommands(MainWindow& window, ChannelGrid& grid, QObject* parent)
    : QObject(parent), window_(window), grid_(grid)
{
    QAction* undoItem = window_.commandItem(Command::Undo);
    QAction* redoItem = window_.commandItem(Command::Redo);
    // Shown in the menu; the keys themselves are taken by eventFilter, so that a line edit with the
    // focus does not keep them for its own undo.
    undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undoItem, &QAction::triggered, this, &UndoCommands::undo);
    connect(redoItem, &QAction::triggered, this, &UndoCommands::redo);

    EditHistory& history = window_.codeplug().history();
    // The returned id is kept so the destructor can remove the observer.
    observerId_ = history.addObserver([this] { refresh(); });
    // The document after start-up (band lists, first-show values, language) is where history begins.
    connect(&window_, &MainWindow::firstShown, this, [this] { window_.codeplug().history().start(); });
    connect(&window_, &MainWindow::languageApplied, this, &UndoCommands::refresh);
    // Installed on the application, so the key events of every widget pass through eventFilter
    // first.
    qApp->installEventFilter(this);
    refresh();
}

UndoCommands::~UndoCommands()
{
    qApp->removeEventFilter(this);
    window_.codeplug().history().removeObserver(observerId_);
}

bool UndoCommands::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets of the main window are handled; in other windows, such as dialogs, the keys
    // keep their own meaning.
    if (!widget || widget->window() != &window_)
        return QObject::eventFilter(watched, event);
    const HistoryKey key = historyKey(*static_cast<QKeyEvent*>(event));
    if (key == HistoryKey::None)
        return QObject::eventFilter(watched, event);
    // Accepting ShortcutOverride claims the key, so the action's shortcut does not also fire and
    // the KeyPress then arrives here.
    if (type == QEvent::ShortcutOverride) {
        // Taken as a key press here, whichever widget has the focus.
        event->accept();
        return true;
    }
    if (key == HistoryKey::Undo)
        undo();
    else
        redo();
    return true;
}

void UndoCommands::undo()
{
    EditHistory& history = window_.codeplug().history();
    // The open grid edit is committed first, so undo acts on the document as shown.
    grid_.commitOpenEdit();
    // The name is read before undo, because undoName changes once the step is undone.
    const std::optional<StepName> step = history.undoName();
    if (!step || !history.undo())
        return;
    showStep(*step);
}

void UndoCommands::redo()
{
    EditHistory& history = window_.codeplug().history();
    grid_.commitOpenEdit();
    history.commitEdit();
    const std::optional<StepName> step = history.redoName();
    if (!step || !history.redo())
        return;
    showStep(*step);
}

void UndoCommands::showStep(const StepName& step)
{
    grid_.showDocumentPosition();
    const int page = window_.pageControl()->currentIndex();
    // A channel step stays on the single-channel page if that page is shown; otherwise the grid
    // page is brought up.
    if (changesChannels(step.kind)) {
        if (page != page::SingleChannel)
            window_.showPage(page::Channels);
        return;
    }
    // Other non-channel kinds (new, open, read, band check) only reposition the grid.
    if (step.kind != StepKind::Setting)
        return;
    const QString key = QString::fromStdString(step.key);
    // Finds the control that SettingBinder::add tagged with the step's key; only the first match
    // is used.
    for (QWidget* control : window_.findChildren<QWidget*>()) {
        if (control->property(kSettingKeyProperty).toString() != key)
            continue;
        // Every page and inner tab on the way to the control is brought to the front.
        for (QWidget* w = control; w && w != &window_; w = w->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!stack)
                continue;
            // A stack inside a QTabWidget is switched through the tab widget, so that its tab bar
            // follows.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
        break;
    }
}

void UndoCommands::refresh()
{
    const Codeplug& doc = window_.codeplug();
    const EditHistory& history = doc.history();
    const StringTable& strings = window_.language().strings();
    QAction* undoItem = window_.commandItem(Command::Undo);
    QAction* redoItem = window_.commandItem(Command::Redo);
    // Runs on each history change and on a language change, so the texts always name the current
    // undo and redo steps.
    undoItem->setText(QString::fromStdString(undoItemText(history.undoName(), strings, doc.channels())));
    redoItem->setText(QString::fromStdString(redoItemText(history.redoName(), strings, doc.channels())));
    undoItem->setEnabled(history.canUndo());
    redoItem->setEnabled(history.canRedo());
    window_.setModifiedMark(history.modified());
}

}  // namespace qx
