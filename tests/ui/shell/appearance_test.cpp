// What the user sees: every control shows all of its text in every language, nothing overlaps, the
// grid's frequencies have room, and the skins draw real arrows on spin boxes and drop-down lists.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/new_document.h"
#include "editor_under_test.h"
#include "files/channel_file.h"
#include "model/channel_table.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/commands/document_commands.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/compare_dialog.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/editor_pages.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"
#include "ui/shell/skins.h"

namespace qx {
namespace {

using test::child;

// The object name, or the class name when the object name is empty, so failure messages still
// point at unnamed widgets.
std::string nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name).toStdString();
}

// Asks the active style how wide the text area of a combo box is once its drop-down button is
// taken away. The option copies the box's editable and frame state because both change that width.
// The result therefore depends on the skin in force.
QRect comboTextRect(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.subControls = QStyle::SC_All;
    return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
}

// Builds a spin box option with both steps enabled, so the style lays out both buttons whatever
// the current value. Both the edit-field width in clipping() and the button rectangles in the
// arrow test come from this option.
QStyleOptionSpinBox spinOption(const QSpinBox& box)
{
    QStyleOptionSpinBox option;
    option.initFrom(&box);
    option.buttonSymbols = box.buttonSymbols();
    option.frame = box.hasFrame();
    option.subControls = QStyle::SC_All;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return option;
}

// Why a control does not show all of its text, or "" when it does.
std::string clipping(const QWidget& w)
{
    const int width = w.width();
    // Labels come first, and an empty label never clips.
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty())
            return {};
        // A wrapped label may grow downwards, so its height is compared with the height the text
        // needs at the current width. For example, text that needs 48 px of lines in a 32 px tall
        // label is reported.
        if (label->wordWrap())
            return w.height() >= label->heightForWidth(width) ? "" : "wrapped text taller than the label";
        // A single-line label must be at least as wide as its size hint, which already includes
        // margins and indent.
        return width >= label->sizeHint().width() ? "" : "text wider than the label";
    }
    // Push, tool, check and radio buttons are all QAbstractButton subclasses. Each must be as wide
    // as its size hint, which counts icon and style padding as well as the caption.
    if (qobject_cast<const QAbstractButton*>(&w))
        return width >= w.sizeHint().width() ? "" : "caption wider than the button";
    if (auto* box = qobject_cast<const QComboBox*>(&w)) {
        // Every item is measured in the box's own font against the style's edit-field width. Only
        // the first item that is too wide is named.
        const int room = comboTextRect(*box).width();
        for (int i = 0; i < box->count(); ++i) {
            if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > room)
                return "option \"" + box->itemText(i).toStdString() + "\" wider than the list";
        }
        return {};
    }
    // The field width comes from the style, so the button column of the current skin is left out.
    if (auto* spin = qobject_cast<const QSpinBox*>(&w)) {
        const QStyleOptionSpinBox option = spinOption(*spin);
        const QRect field =
            spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        // The text measured is the maximum with its prefix and suffix. For example, range 0..1000
        // with suffix " ms" measures "1000 ms".
        const QString widest = spin->prefix() + QString::number(spin->maximum()) + spin->suffix();
        return spin->fontMetrics().horizontalAdvance(widest) <= field.width() ? ""
                                                                              : "largest value wider than the field";
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        // Fields hold short codes and frequencies; a full one must show every character.
        if (edit->maxLength() > 16)
            return {};
        // Only edits limited to 16 characters or fewer get here; QLineEdit's default limit is
        // 32767, so edits without a set limit are skipped. A limit of 9 measures "888888888", and
        // 8 more pixels must fit for the frame and text margins.
        const QString full(edit->maxLength(), QLatin1Char('8'));
        return edit->fontMetrics().horizontalAdvance(full) + 8 <= width ? "" : "full field wider than the edit";
    }
    // Any other widget kind passes without being measured.
    return {};
}

// The five kinds that clipping() knows how to measure. Any other widget is neither measured nor
// checked for overlap.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QSpinBox*>(w) || qobject_cast<const QLineEdit*>(w);
}

// Every control shown under `root` shows its whole text, lies inside its parent and overlaps no
// control beside it. Returns how many controls it measured.
int expectEverythingFits(QWidget& root, const std::string& where)
{
    // The root must be showing; the isVisibleTo test below is relative to it, so a hidden root
    // would let every check pass on nothing.
    EXPECT_TRUE(root.isVisible()) << where << ": " << nameOf(&root) << " is not showing";
    std::vector<QWidget*> shown;
    // findChildren is recursive, so controls nested in group boxes and frames are included. Each
    // of them is then checked only against its own parent.
    for (QWidget* w : root.findChildren<QWidget*>()) {
        // Controls inside a spin box, list or table are their parts, not controls of the page.
        if (!w->isVisibleTo(&root) || !isControl(w) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;
        shown.push_back(w);
        EXPECT_EQ(clipping(*w), "") << where << ": " << nameOf(w);
        // geometry() is in the parent's coordinates and the parent's rect() starts at 0,0, so this
        // asks whether the control lies fully inside its parent.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << where << ": " << nameOf(w) << " reaches out of " << nameOf(w->parentWidget());
    }
    // Pairs are compared only between siblings, because controls with different parents have
    // geometries in different coordinate systems.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->parentWidget() != shown[j]->parentWidget())
                continue;
            // Rectangles that only touch edge to edge do not intersect, since a QRect's right edge
            // is left + width - 1.
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << where << ": " << nameOf(shown[i]) << " overlaps " << nameOf(shown[j]);
        }
    }
    // Callers check that the count is above zero, so a page that shows nothing cannot pass by
    // measuring nothing.
    return static_cast<int>(shown.size());
}

// One row per instantiation of LayoutFitTest. The name becomes the test-name suffix and starts
// every failure message.
struct LanguageRow {
    const char* name;
    const char* item;   // language menu item
    const char* skin;   // skin menu item; each language is looked at in a different skin
    const char* write;  // the Write button's caption in that language
};

// A fresh temporary program folder and a fresh editor for each test and language. The raw pointers
// are borrowed from the editor and stay valid until TearDown.
class LayoutFitTest : public ::testing::TestWithParam<LanguageRow>, test::WithApplication {
protected:
    void SetUp() override
    {
        // The language files and myini.ini are put in the folder before the editor is created, so
        // they are there when the editor starts.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::copyLanguageFiles(dir.path()));
        // Band lists with entries, so their lists have texts to fit.
        QFile ini(dir.filePath(QStringLiteral("myini.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Two receive ranges in the first list and one entry in each of the others. Each list uses
        // its own numbered key names, and a "now" index of 0 selects the first entry.
        ini.write("[list1_rx]\r\nlistcount=2\r\ncombo0=400-470MHz\r\ncombo1=450-520MHz\r\nlistnow=0\r\n"
                  "[list1_tx]\r\nlist2count=1\r\ncom2bo0=400-470MHz\r\nlist2now=0\r\n"
                  "[list2_rx]\r\nlist3count=1\r\ncom3bo0=136-174MHz\r\nlist3now=0\r\n"
                  "[list2_tx]\r\nlist4count=1\r\ncom4bo0=136-174MHz\r\nlist4now=0\r\n");
        ini.close();
        editor = std::make_unique<EditorApp>(test::editorOptions(dir.path()));
        window = &editor->window();
        about = &editor->about();
        messages = &editor->messages();
        rw = &editor->rw();
        window->show();
        QApplication::setActiveWindow(window);
        // The skin is chosen before the language, and each language row pairs with a different
        // skin.
        ASSERT_TRUE(test::clickMenuAction(*window, GetParam().skin));
        ASSERT_TRUE(test::clickMenuAction(*window, GetParam().item));
        // Lets the relayout caused by the skin and language changes finish before anything is
        // measured.
        QApplication::processEvents();
    }

    // Destroys the editor with its window and dialogs while the temporary folder still exists. The
    // borrowed pointers dangle after this.
    void TearDown() override { editor.reset(); }

    // Builds the prefix of failure messages, e.g. "English, page 2".
    std::string where(const char* what) const { return std::string(GetParam().name) + ", " + what; }

    QTemporaryDir dir;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
    AboutDialog* about = nullptr;
    MessageDialog* messages = nullptr;
    RwDialog* rw = nullptr;
};

TEST_P(LayoutFitTest, EveryPageShowsAllItsControlsWhole)
{
    for (int i = 0; i < page::Count; ++i) {
        // The tab switch and the relayout that follows both need processEvents before the sheet
        // counts as visible.
        test::clickTab(window->pageControl(), i);
        QApplication::processEvents();
        const std::string page = where("page ") + std::to_string(i);
        ASSERT_TRUE(window->sheet(i)->isVisible()) << page;
        EXPECT_GT(expectEverythingFits(*window->sheet(i), page), 0) << page;
        // The second pass measures the whole window, current page included, so that controls are
        // also checked against the menu bar and toolbar. Its count is not checked.
        expectEverythingFits(*window, page);  // with the menu bar and toolbar around it
        // A page with inner tabs is looked at on each of them.
        if (auto* tabs = window->pageContents(i)->findChild<QTabWidget*>()) {
            for (int t = 1; t < tabs->count(); ++t) {
                test::clickTab(tabs, t);
                QApplication::processEvents();
                const std::string tab = page + " tab " + std::to_string(t);
                ASSERT_TRUE(tabs->widget(t)->isVisible()) << tab;
                EXPECT_GT(expectEverythingFits(*tabs->widget(t), tab), 0) << tab;
                expectEverythingFits(*window, tab);
            }
            test::clickTab(tabs, 0);
        }
    }
}

TEST_P(LayoutFitTest, GridShowsNineDigitFrequenciesAndEveryColumnWithoutScrolling)
{
    test::clickTab(window->pageControl(), page::Channels);
    QApplication::processEvents();
    // The grid is looked up by object name on the Channels page. The width of a sample nine-digit
    // frequency in the grid's font sets how much room the Rx and Tx columns must have.
    auto* grid = child<QTableView>(*window, "StringAlignGrid1");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    const int digits = grid->fontMetrics().horizontalAdvance(QStringLiteral("462.56250"));
    // The view column looked up is one less than the col:: number. The 12 extra pixels allow 6 px
    // of gap to each border.
    for (int column : {col::Rx, col::Tx}) {
        // Room for the text and a visible gap to both cell borders.
        EXPECT_GE(grid->columnWidth(column - 1), digits + 12) << where("column ") << column;
    }
    const QHeaderView* header = grid->horizontalHeader();
    // Each header section must be at least as wide as its header text, with no padding added.
    for (int c = 0; c < header->count(); ++c) {
        const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(text))
            << where("header ") << text.toStdString();
    }
    // length() is the sum of all section sizes. It must fit the viewport so that no column is cut
    // or needs a horizontal scroll.
    EXPECT_LE(header->length(), grid->viewport()->width()) << where("the last column is cut");
}

TEST_P(LayoutFitTest, DialogsShowTheirTextsWhole)
{
    about->show();
    QApplication::processEvents();
    EXPECT_GT(expectEverythingFits(*about, where("about box")), 0);
    about->hide();

    // The transfer dialog as a write would open it.
    ASSERT_EQ(child<QToolButton>(*window, "bsSkinSpeedButton5")->text(), QString::fromUtf8(GetParam().write));
    // The read/write dialog's button gets the longest real caption, the same one the toolbar's
    // Write button shows (asserted just above). retext() then lays the dialog out again before it
    // is measured.
    child<QPushButton>(*rw, "bsSkinButton1")->setText(QString::fromUtf8(GetParam().write));
    rw->retext();
    rw->show();
    QApplication::processEvents();
    EXPECT_GT(expectEverythingFits(*rw, where("read/write dialog")), 0);
    rw->hide();

    // The message dialog is modal: look at it once it shows, then cancel it.
    bool looked = false;
    // ask() runs the dialog in its own event loop, so the checks have to run from inside it. On
    // the Show event, onShow is queued with a zero timer so it runs after the dialog has finished
    // showing. Returning false passes the event on.
    struct Watcher : QObject {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                QTimer::singleShot(0, this, onShow);
            return false;
        }
    } watcher;
    // Captures by reference. The click on bsSkinButton2 closes the dialog so that ask() returns;
    // if the callback never runs, looked stays false.
    watcher.onShow = [&] {
        EXPECT_GT(expectEverythingFits(*messages, where("message dialog")), 0);
        looked = true;
        QTest::mouseClick(child<QPushButton>(*messages, "bsSkinButton2"), Qt::LeftButton);
    };
    messages->installEventFilter(&watcher);
    messages->ask(newDocumentRequest(window->language()));
    EXPECT_TRUE(looked);

    // The question before unsaved changes are lost, with its three buttons, as New asks it.
    looked = false;
    // Changing a setting marks the history as modified, so New (toolbar button 1) asks about
    // unsaved changes through the same dialog, with the watcher still installed. The same button
    // click is expected to cancel, which leaves squelch at 7.
    window->codeplug().settings().assign(keys::Squelch, 7);
    ASSERT_TRUE(window->codeplug().history().modified());
    QTest::mouseClick(child<QToolButton>(*window, "bsSkinSpeedButton1"), Qt::LeftButton);
    // Removed so that later shows of the message dialog are not intercepted.
    messages->removeEventFilter(&watcher);
    EXPECT_TRUE(looked);
    EXPECT_EQ(window->codeplug().settings().value(keys::Squelch), 7) << "cancelled";

    // Compare With File against a file that differs by a channel and a setting.
    Codeplug other = window->codeplug();
    other.channels().setCell(col::Rx, 5, "438.52500");
    other.fillDefaults(5);
    other.settings().assign(keys::Squelch, 3);
    const QString file = dir.filePath(QStringLiteral("other.kt6"));
    ASSERT_TRUE(saveChannelFile(file.toStdString(), other));
    // Compare With File then gets this file back instead of opening a file dialog.
    editor->commands().setFileChooser([&](FileDialogKind) { return file; });
    auto* compare = window->findChild<CompareDialog*>(QStringLiteral("CompareDialog"));
    ASSERT_NE(compare, nullptr);
    looked = false;
    watcher.onShow = [&] {
        EXPECT_EQ(compare->table()->rowCount(), 2) << where("compare dialog");
        EXPECT_GT(expectEverythingFits(*compare, where("compare dialog")), 0);
        looked = true;
        QTest::mouseClick(child<QPushButton>(*compare, "okButton"), Qt::LeftButton);
    };
    compare->installEventFilter(&watcher);
    ASSERT_TRUE(test::clickMenuAction(*window, "Compare1"));
    // Polls with events processed, up to QTest's default timeout, until the callback has run
    // inside the compare dialog.
    QTRY_VERIFY(looked);
    compare->removeEventFilter(&watcher);
}

// Three runs of each layout test. The lambda gives them names such as LayoutFitTest.X/English.
INSTANTIATE_TEST_SUITE_P(Languages, LayoutFitTest,
                         ::testing::Values(LanguageRow{"Chinese", "Chinese1", "sk1", "写频"},
                                           LanguageRow{"English", "English1", "sk2", "Write"},
                                           LanguageRow{"TraditionalChinese", "Chinese2", "sk3", "寫頻"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- arrows ----

// Widths of the rows of dark pixels inside `area`, top to bottom; the skins' texts and arrows are
// dark on light buttons.
std::vector<int> darkRows(const QImage& image, const QRect& area)
{
    // One entry per row that holds at least one pixel with a grey value below 128. Blank rows are
    // dropped, so only the shape's own rows count.
    std::vector<int> rows;
    // QRect's bottom() and right() are inclusive, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int dark = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        if (dark > 0)
            rows.push_back(dark);
    }
    return rows;
}

// An arrow, not a line: at least three rows, narrowing towards its point.
std::string arrowShape(const std::vector<int>& rows, bool pointsUp)
{
    // Fewer than three dark rows, such as a one-pixel line, cannot form an arrow.
    if (rows.size() < 3)
        return "only " + std::to_string(rows.size()) + " dark rows";
    // Only the end rows are compared. For a down arrow with rows {7,5,3,1}, the tip is the last
    // row: 1 < 7, so it passes. The same rows tested as an up arrow fail.
    const int tip = pointsUp ? rows.front() : rows.back();
    const int base = pointsUp ? rows.back() : rows.front();
    return tip < base ? "" : "tip " + std::to_string(tip) + " not narrower than base " + std::to_string(base);
}

// The parameter is the skin number. SetUp applies that skin to the whole application, and TearDown
// clears the application's style sheet so the next test does not inherit it.
class SkinArrowTest : public ::testing::TestWithParam<int>, test::WithApplication {
protected:
    void SetUp() override { skins::apply(GetParam()); }
    void TearDown() override { qApp->setStyleSheet({}); }
};

TEST_P(SkinArrowTest, SpinBoxButtonsAndListDropDownShowArrows)
{
    QWidget form;
    auto* spin = new QSpinBox(&form);
    spin->setRange(0, 1000);
    // A value inside 0..1000 leaves both steps enabled, matching the option from spinOption().
    spin->setValue(500);  // both steps possible, so neither arrow is dimmed
    spin->setGeometry(10, 10, 160, 24);
    auto* box = new QComboBox(&form);
    box->addItems({QStringLiteral("OFF"), QStringLiteral("ON")});
    box->setGeometry(10, 50, 160, 24);
    form.resize(200, 90);
    form.show();
    QApplication::processEvents();

    // grab() renders the widget, and the style's subcontrol rectangles are in the same
    // widget-local coordinates as that image.
    const QImage spinImage = spin->grab().toImage();
    const QStyleOptionSpinBox option = spinOption(*spin);
    for (auto [part, up] : {std::pair{QStyle::SC_SpinBoxUp, true}, std::pair{QStyle::SC_SpinBoxDown, false}}) {
        // Each button must be at least 12 px wide. Its rectangle is then shrunk by 3 px at the
        // sides and 2 px at top and bottom to leave out borders and bevels, so that only the
        // glyph's dark pixels remain.
        const QRect button = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, part, spin);
        ASSERT_GE(button.width(), 12) << (up ? "up" : "down");
        EXPECT_EQ(arrowShape(darkRows(spinImage, button.adjusted(3, 2, -3, -2)), up), "") << (up ? "up" : "down");
    }

    const QImage boxImage = box->grab().toImage();
    // Built like comboTextRect, but with the frame forced on. The drop-down area is shrunk by 3 px
    // on every side and must hold an arrow that points down.
    QStyleOptionComboBox boxOption;
    boxOption.initFrom(box);
    boxOption.frame = true;
    boxOption.subControls = QStyle::SC_All;
    const QRect dropDown = box->style()->subControlRect(QStyle::CC_ComboBox, &boxOption, QStyle::SC_ComboBoxArrow, box);
    ASSERT_GE(dropDown.width(), 12);
    EXPECT_EQ(arrowShape(darkRows(boxImage, dropDown.adjusted(3, 3, -3, -3)), false), "");
}

TEST_P(SkinArrowTest, EveryImageTheStyleSheetNamesLoads)
{
    const QString sheet = skins::styleSheet(GetParam());
    // Captures the path inside url(...), with or without double quotes, stopping at a quote or a
    // closing parenthesis.
    const QRegularExpression url(QStringLiteral("url\\(\"?([^\")]+)\"?\\)"));
    int images = 0;
    for (const QRegularExpressionMatch& m : url.globalMatch(sheet)) {
        ++images;
        // Every named image must load. A path starting ":/" is a Qt resource compiled into the
        // program.
        EXPECT_FALSE(QImage(m.captured(1)).isNull()) << m.captured(1).toStdString();
        // Compiled in, so no folder the program cannot write (or that is cleaned) can take them away.
        EXPECT_TRUE(m.captured(1).startsWith(QLatin1String(":/"))) << m.captured(1).toStdString();
    }
    // A sheet that names no image would pass the loop by never entering it.
    EXPECT_GT(images, 0);
}

// One run per skin, named Skin1 to Skin3.
INSTANTIATE_TEST_SUITE_P(Skins, SkinArrowTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Skin" + std::to_string(info.param); });

}  // namespace
}  // namespace qx
