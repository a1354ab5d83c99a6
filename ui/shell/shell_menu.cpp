/*
 * Turns the tables of shell_texts.h into Qt objects. addRows walks the menu rows in order and
 * carries the current menu, submenu and check group from row to row, so each row's depth decides
 * where it lands. buildMenuBar feeds it the main rows, then the Help rows, so Help ends up last.
 * The toolbar and page builders each make one pass over their tables, and findGroupItem later
 * finds items by the object names set here.
 */
#include "ui/shell/shell_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string_view>

#include "ui/shell/shell_texts.h"

namespace qx::shell {
namespace {

// Compares text, not pointers, so a name matches a table entry even when its characters are stored
// elsewhere.
template <size_t N>
bool isOneOf(const std::array<const char*, N>& names, const char* name)
{
    for (const char* n : names) {
        if (std::string_view(n) == name)
            return true;
    }
    return false;
}

template <size_t N>
void addRows(QMenuBar& bar, const std::array<MenuRow, N>& rows)
{
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    QActionGroup* group = nullptr;
    // menu, submenu and group outlive each row. A depth-2 row goes into the most recent submenu,
    // so a submenu's items must follow its row directly.
    for (const MenuRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        if (row.depth == 0) {
            menu = bar.addMenu(QString::fromUtf8(row.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            continue;
        }
        QMenu* parent = row.depth == 1 ? menu : submenu;
        if (!row.caption) {
            parent->addSeparator()->setObjectName(name);
            continue;
        }
        // A depth-1 row becomes a submenu only when the next row has depth 2. The back() check
        // keeps this look-ahead inside the array. For example, gsegs1 followed by COM11 becomes
        // the port submenu with group gsegs1, while E1 followed by a depth-0 row stays a plain
        // action.
        if (row.depth == 1 && &row != &rows.back() && (&row + 1)->depth == 2) {
            submenu = parent->addMenu(QString::fromUtf8(row.caption));
            submenu->setObjectName(name);
            submenu->menuAction()->setObjectName(name);
            if (isOneOf(kCommandSubmenus, row.name)) {
                group = nullptr;
                continue;
            }
            group = new QActionGroup(submenu);
            group->setObjectName(name);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            continue;
        }
        QAction* action = parent->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(name);
        // ChooseDevice1 sits in the port submenu but stays out of the group and is not checkable,
        // so choosing it never unmarks the selected COM item.
        if (row.depth == 2 && group && !isOneOf(kGroupCommandItems, row.name)) {
            action->setCheckable(true);
            group->addAction(action);
        }
        if (row.depth == 1 && isOneOf(kSwitchItems, row.name))
            action->setCheckable(true);
    }
}

}  // namespace

void buildMenuBar(QMenuBar& bar)
{
    bar.setObjectName(QStringLiteral("MainMenu1"));
    addRows(bar, kMenuRows);
    addRows(bar, kHelpRows);
}

void buildToolBar(QToolBar& bar)
{
    bar.setObjectName(QStringLiteral("bsSkinToolBar1"));
    bar.setMovable(false);
    bar.setFloatable(false);
    bar.setContextMenuPolicy(Qt::PreventContextMenu);
    bar.setIconSize(QSize(22, 22));
    const QStyle* style = QApplication::style();
    // One icon per tool row, in the same order, so this list must stay as long as kToolRows.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                            QStyle::SP_DialogSaveButton, QStyle::SP_ArrowDown, QStyle::SP_ArrowUp};
    for (size_t i = 0; i < kToolRows.size(); ++i) {
        if (i == 3)
            bar.addSeparator();
        auto* button = new QToolButton(&bar);
        button->setObjectName(QString::fromLatin1(kToolRows[i].name));
        button->setIcon(style->standardIcon(icons[i]));
        button->setAutoRaise(true);
        if (kToolRows[i].caption) {
            button->setText(QString::fromUtf8(kToolRows[i].caption));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        bar.addWidget(button);
    }
}

void buildPages(QTabWidget& tabs)
{
    tabs.setObjectName(QStringLiteral("bsSkinPageControl1"));
    for (const PageRow& row : kPageRows) {
        auto* sheet = new QWidget(&tabs);
        sheet->setObjectName(QString::fromLatin1(row.name));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(6, 6, 6, 6);
        tabs.addTab(sheet, QString::fromUtf8(row.caption));
    }
}

QAction* findGroupItem(const QWidget& root, const QString& group, const QString& name)
{
    // The submenu and its menu action carry the same object name. Asking for a QActionGroup picks
    // only the group. A missing group yields nullptr.
    const auto* actions = root.findChild<QActionGroup*>(group);
    if (!actions)
        return nullptr;
    for (QAction* action : actions->actions()) {
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return action;
    }
    return nullptr;
}

}  // namespace qx::shell
