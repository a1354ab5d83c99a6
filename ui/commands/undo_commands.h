#pragma once
// Edit > Undo and Redo over the document's history (model/edit_history.h), and the window title's
// modified mark. Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, anywhere in the main window: in a
// cell editor or a page's field the keys close that field's edit first, which the undo then takes
// back (there is no separate undo inside a field).

#include <QObject>

namespace qx {

class ChannelGrid;
class MainWindow;
struct StepName;

class UndoCommands : public QObject {
    Q_OBJECT
public:
    // Takes the window's Undo and Redo items; the history starts when the window is first shown.
    // The owner ends it before the window, so no step closed while the window's pages are taken
    // down reaches a window half gone.
    UndoCommands(MainWindow& window, ChannelGrid& grid, QObject* parent);
    ~UndoCommands() override;

    void undo();
    void redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The items' texts and enabled states and the title mark, from the history.
    void refresh();
    // Shows where the step undone or redone happened: its cell, and the page of its setting.
    void showStep(const StepName& step);

    MainWindow& window_;
    ChannelGrid& grid_;
    int observerId_ = 0;
};

}  // namespace qx
