/*
 * Tests the undo history a Codeplug keeps. Each kind of step, applied as the editor applies it,
 * must undo to the exact whole-document state captured before it and redo to the state and current
 * cell after it. Steps close on commit, commitEdit, sendallcell, or an endGroup that gathers
 * everything since beginGroup. Changes not yet closed form an open edit, which undo closes and
 * takes back first. Further tests follow the modified mark against markClean, the step limit,
 * rewording into another language, recording only after start, separate histories for copies, and
 * observer calls.
 */
#include "model/edit_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/codeplug.h"
#include "model/grid_editing.h"

namespace qx {
namespace {

// English words handed to reword. The later checks read "OFF", "ON" and "High" in cells that undo
// brings back, which shows the stored steps are re-spoken in the new words.
const DisplayWords kEnglish{"OFF", "ON", "High", "Low", "Wide", "Narrow", "Comp", "scrambler"};

// A document with channels, band ranges and settings away from their defaults, the three settings a
// channel file does not hold among them; the history starts on it.
struct HistoryDoc {
    Codeplug doc;
    // The history is started as the last step, so all this setup is the clean starting state and
    // none of it can be undone.
    HistoryDoc()
    {
        RadioSettings& s = doc.settings();
        // Two receive ranges with index 0 selected, so the band range case has a second entry to
        // pick.
        s.setBandList(keys::BandRx, {"400-470MHz", "450-520MHz"}, 0);
        s.setBandList(keys::BandRx1, {"136-174MHz"}, 0);
        s.assign(keys::Step, 3);  // 12.5 kHz
        s.assign(keys::ChangePassword, 1);
        s.assignText(keys::Password, "135790");
        s.assign(keys::KeyAssignment2, 2);
        s.assign(keys::Squelch, 5);
        s.assignText(keys::Call3, "5551");
        // Rows 3, 4 and 9 become filled channels with default cells for the toggle, move, delete
        // and auto-add cases. Rows 5 and 20 stay empty for the typing cases.
        for (auto [row, rx] : {std::pair{3, "438.50000"}, {4, "440.00000"}, {9, "462.55000"}}) {
            doc.channels().setCell(col::Rx, row, rx);
            doc.fillDefaults(row);
        }
        doc.channels().setCell(col::Alias, 4, "REPTR");
        doc.extras().setCell(xcol::Vox, 9, doc.words().on);
        // The current cell when recording starts, part of the state a full undo returns to.
        doc.setCurrent(col::Rx, 3);
        doc.history().start();
    }
    // The whole-document snapshot the tests compare. The current cell is read separately by
    // position(), since undo and redo move it.
    DocumentState state() const { return captureState(doc); }
    EditPosition position() const { return {doc.currentColumn(), doc.currentRow()}; }
};

// Sets only kind and channel, leaving the other StepName fields at their defaults. The toggle
// cases instead use the brace form, which also carries the column.
StepName named(StepKind kind, int channel = 0)
{
    StepName name;
    name.kind = kind;
    name.channel = channel;
    return name;
}

// One kind of step, applied the way the editor applies it, commit included.
struct StepCase {
    const char* what;
    StepKind kind;
    std::function<void(Codeplug&)> apply;
};

// Each case is applied either to a fresh HistoryDoc or, in the chain test, one after another on
// the same document. It must leave a step of its named kind as the newest one.
std::vector<StepCase> stepCases()
{
    return {
        {"a typed frequency committed on leaving the cell", StepKind::Edit,
         [](Codeplug& doc) {
             doc.setCurrent(col::Rx, 5);
             // Each keystroke rewrites the cell, but only the sendallcell on leaving closes the
             // edit, so all five texts make one Edit step.
             for (const char* typed : {"4", "45", "451", "451.", "451.2"})
                 doc.channels().setCell(col::Rx, 5, typed);
             doc.sendallcell();
         }},
        {"a toggle", StepKind::Toggle,
         [](Codeplug& doc) {
             bool suppress = false;
             // The click moves the current cell and flips Power on filled row 4. The commit then
             // names the toggle by row and column.
             grid::click(doc, col::Power, 4, suppress);
             doc.history().commit({StepKind::Toggle, 4, col::Power});
         }},
        {"move down", StepKind::Move,
         [](Codeplug& doc) {
             doc.setCurrent(col::Rx, 3);
             // Moves channel 3 one row down, so rows 3 and 4 trade contents.
             grid::moveChannel(doc, +1);
             doc.history().commit(named(StepKind::Move, 3));
         }},
        {"delete", StepKind::Delete,
         [](Codeplug& doc) {
             // The key empties the cells, the commit the extras: one step, as the grid groups them.
             doc.setCurrent(col::Alias, 4);
             // Everything up to endGroup, including the commit made inside sendallcell, becomes
             // one step named at endGroup.
             doc.history().beginGroup();
             grid::deleteKey(doc);
             doc.sendallcell();
             doc.history().endGroup(named(StepKind::Delete, 4));
         }},
        {"clear all channels", StepKind::ClearChannels,
         [](Codeplug& doc) {
             doc.clearAllChannels();
             doc.history().commit(named(StepKind::ClearChannels));
         }},
        {"one auto-add hold", StepKind::AutoAdd,
         [](Codeplug& doc) {
             doc.setCurrent(col::Rx, 9);
             doc.history().beginGroup();
             grid::autoAddPress(doc);
             doc.sendallcell();  // the grid's selection move commits on the way
             // The press on filled row 9 adds row 10. Each autoAddNext adds one more row, so rows
             // 10 to 12 come from one hold.
             grid::autoAddNext(doc);
             doc.sendallcell();
             grid::autoAddNext(doc);
             doc.history().endGroup(named(StepKind::AutoAdd));
         }},
        {"a setting whose rule locks another", StepKind::Setting,
         [](Codeplug& doc) {
             // MR mode frees the memory display, which is then changed too.
             doc.settings().assign(keys::VfoMr, 0);
             doc.settings().assign(keys::MrFreqMrCh, 0);
             // Closes both assignments as one Setting step, so they undo together.
             doc.history().commitEdit();
         }},
        {"the password and key assignment 2", StepKind::Setting,
         [](Codeplug& doc) {
             // These three keys are checked one by one after undo in
             // UndoRestoresEverySettingAndCell, by text and by enabled state.
             doc.settings().assign(keys::ChangePassword, 0);
             doc.settings().assignText(keys::Password, "246810");
             doc.settings().assign(keys::KeyAssignment2, 0);
             doc.history().commitEdit();
         }},
        {"a band range selection", StepKind::Setting,
         [](Codeplug& doc) {
             // Selects the second range of the BandRx list built by HistoryDoc.
             doc.settings().assign(keys::BandRx, 1);
             doc.history().commitEdit();
         }},
        {"a new document", StepKind::NewDocument,
         [](Codeplug& doc) {
             // Replaces the whole document inside the history, so undo must bring back every
             // channel and setting.
             doc.newDocument();
             doc.history().commit(named(StepKind::NewDocument));
         }},
        {"the single-head VOX rule", StepKind::VoxOff,
         [](Codeplug& doc) {
             doc.extras().setCell(xcol::Vox, 3, doc.words().on);
             doc.history().commitEdit();  // the page's own edit, a step of its own
             // The VOX rule is committed as a separate VoxOff step after the page's edit, so it is
             // the newest step.
             doc.turnVoxOffEverywhere();
             doc.history().commit(named(StepKind::VoxOff));
         }},
    };
}

TEST(EditHistory, EachKindOfStepUndoesToTheWholeDocumentBeforeAndRedoesToTheOneAfter)
{
    for (const StepCase& c : stepCases()) {
        SCOPED_TRACE(c.what);
        HistoryDoc h;
        // Moves the current cell off the start position, so the position check after redo rests on
        // what the history restores.
        h.doc.setCurrent(col::Tx, 7);
        c.apply(h.doc);
        ASSERT_GE(h.doc.history().undoCount(), 1u);
        ASSERT_EQ(h.doc.history().undoName()->kind, c.kind);
        const DocumentState after = h.state();
        const EditPosition afterPosition = h.position();

        ASSERT_TRUE(h.doc.history().undo());
        // Undo must change the document and redo must give back exactly the after state and cell,
        // leaving nothing more to redo.
        EXPECT_NE(h.state(), after);
        EXPECT_TRUE(h.doc.history().canRedo());
        ASSERT_TRUE(h.doc.history().redo());
        EXPECT_EQ(h.state(), after);
        EXPECT_EQ(h.position(), afterPosition);
        EXPECT_FALSE(h.doc.history().canRedo());
    }
}

TEST(EditHistory, UndoRestoresEverySettingAndCell)
{
    for (const StepCase& c : stepCases()) {
        SCOPED_TRACE(c.what);
        HistoryDoc h;
        const DocumentState before = h.state();
        // A value copy of the settings, so each key's text and enabled state can be compared after
        // undoing.
        const RadioSettings settingsBefore = h.doc.settings();
        c.apply(h.doc);
        ASSERT_NE(h.state(), before) << "the case changes the document";
        // Undo repeats because the VOX case commits two steps.
        while (h.doc.history().canUndo())
            ASSERT_TRUE(h.doc.history().undo());
        EXPECT_EQ(h.state(), before);
        for (auto key : {keys::Password, keys::ChangePassword, keys::KeyAssignment2, keys::MrFreqMrCh, keys::BandRx}) {
            EXPECT_EQ(h.doc.settings().text(key), settingsBefore.text(key)) << key;
            EXPECT_EQ(h.doc.settings().enabled(key), settingsBefore.enabled(key)) << key;
        }
        // Once back at the started state, the document counts as unmodified again.
        EXPECT_FALSE(h.doc.history().modified());
    }
}

TEST(EditHistory, UndoPutsTheCurrentCellOnTheStepsFirstChangeAndRedoWhereItEnded)
{
    HistoryDoc h;
    h.doc.setCurrent(col::Rx, 9);
    h.doc.history().beginGroup();
    grid::autoAddPress(h.doc);
    grid::autoAddNext(h.doc);
    h.doc.history().endGroup(named(StepKind::AutoAdd));
    // The press on filled row 9 adds row 10 and the next adds row 11. The step records 10 and 11
    // as its first and last channels.
    ASSERT_EQ(h.doc.currentRow(), 11);
    const StepName added = *h.doc.history().undoName();
    EXPECT_EQ(added.firstChannel, 10);
    EXPECT_EQ(added.lastChannel, 11);

    // Moves the current cell far away, so where undo lands must come from the step itself.
    h.doc.setCurrent(col::Alias, 100);
    ASSERT_TRUE(h.doc.history().undo());
    EXPECT_EQ(h.position(), (EditPosition{col::Rx, 10})) << "the first channel the hold added";
    ASSERT_TRUE(h.doc.history().redo());
    EXPECT_EQ(h.position(), (EditPosition{col::Rx, 11}));
}

TEST(EditHistory, AMixedChainUndoneToTheStartEqualsTheStartAndRedoneEqualsTheEnd)
{
    HistoryDoc h;
    const DocumentState start = h.state();
    std::vector<DocumentState> states{start};
    for (const StepCase& c : stepCases()) {
        c.apply(h.doc);
        states.push_back(h.state());
    }
    const std::size_t steps = h.doc.history().undoCount();
    // At least as many steps as cases, since the VOX case commits two.
    ASSERT_GE(steps, stepCases().size());
    EXPECT_TRUE(h.doc.history().modified());
    while (h.doc.history().canUndo())
        ASSERT_TRUE(h.doc.history().undo());
    EXPECT_EQ(h.state(), start);
    EXPECT_FALSE(h.doc.history().modified()) << "back at the state it started from";
    while (h.doc.history().canRedo())
        ASSERT_TRUE(h.doc.history().redo());
    EXPECT_EQ(h.state(), states.back());
    // Redoing everything leaves the same number of undoable steps as before the undoing.
    EXPECT_EQ(h.doc.history().undoCount(), steps);
}

TEST(EditHistory, KeystrokesOfOneCellAreOneStepClosedByTheCommit)
{
    HistoryDoc h;
    h.doc.setCurrent(col::Rx, 20);
    for (const char* typed : {"4", "44", "445"})
        h.doc.channels().setCell(col::Rx, 20, typed);
    EXPECT_TRUE(h.doc.history().hasPendingChanges());
    EXPECT_TRUE(h.doc.history().modified()) << "typing marks the document before the cell is left";
    // Nothing is on the undo list until the edit is committed, though modified is already true.
    EXPECT_EQ(h.doc.history().undoCount(), 0u);
    h.doc.sendallcell();
    EXPECT_EQ(h.doc.history().undoCount(), 1u);
    // The step records channel 20 as its channel and as its first and last channel.
    EXPECT_EQ(*h.doc.history().undoName(), (StepName{StepKind::Edit, 20, 0, "", 20, 20}));
    // Leaving the cell again, or committing what did not change, adds nothing.
    h.doc.sendallcell();
    // A commit with no pending change adds no step, whatever kind it names.
    h.doc.history().commit(named(StepKind::Toggle, 20));
    EXPECT_EQ(h.doc.history().undoCount(), 1u);
}

TEST(EditHistory, UndoClosesAnOpenEditFirstAndTakesItBack)
{
    HistoryDoc h;
    bool suppress = false;
    grid::click(h.doc, col::Bandwidth, 3, suppress);
    h.doc.history().commit({StepKind::Toggle, 3, col::Bandwidth});
    const DocumentState toggled = h.state();
    h.doc.setCurrent(col::Alias, 3);
    h.doc.channels().setCell(col::Alias, 3, "NEW");
    // undoName reports the open edit before it is committed. Undo closes it, takes it back, and
    // redo then restores "NEW".
    EXPECT_EQ(h.doc.history().undoName()->kind, StepKind::Edit) << "the open edit is what undo takes back";
    ASSERT_TRUE(h.doc.history().undo());
    EXPECT_EQ(h.state(), toggled);
    ASSERT_TRUE(h.doc.history().redo());
    EXPECT_EQ(h.doc.channels().cell(col::Alias, 3), "NEW");
}

TEST(EditHistory, ANewStepDropsWhatWasUndone)
{
    HistoryDoc h;
    h.doc.deleteChannel(3);
    h.doc.history().commit(named(StepKind::Delete, 3));
    ASSERT_TRUE(h.doc.history().undo());
    ASSERT_TRUE(h.doc.history().canRedo());
    h.doc.settings().assign(keys::Squelch, 1);
    // Any pending change after an undo drops the redo at once, before it is committed.
    EXPECT_FALSE(h.doc.history().canRedo()) << "an open edit already hides the redo";
    h.doc.history().commitEdit();
    EXPECT_FALSE(h.doc.history().canRedo());
    EXPECT_FALSE(h.doc.history().redo());
    // Row 3 keeps its frequency because the deletion can no longer be redone.
    EXPECT_EQ(h.doc.channels().cell(col::Rx, 3), "438.50000");
}

TEST(EditHistory, ModifiedFollowsTheLastCleanStateThroughUndoAndRedo)
{
    HistoryDoc h;
    EXPECT_FALSE(h.doc.history().modified());
    h.doc.deleteChannel(3);
    h.doc.history().commit(named(StepKind::Delete, 3));
    EXPECT_TRUE(h.doc.history().modified());
    h.doc.history().markClean();  // saved
    EXPECT_FALSE(h.doc.history().modified());
    h.doc.history().undo();
    // Modified compares against the state marked clean, which here includes the deletion. Undoing
    // it therefore marks the document modified and redoing it clears the mark.
    EXPECT_TRUE(h.doc.history().modified()) << "the saved file holds the deletion";
    h.doc.history().redo();
    EXPECT_FALSE(h.doc.history().modified());
    h.doc.history().undo();
    h.doc.settings().assign(keys::Squelch, 1);
    h.doc.history().commitEdit();
    EXPECT_TRUE(h.doc.history().modified());
    h.doc.history().undo();
    // The new step replaced the branch that led to the saved state, so even undoing back to before
    // the deletion still counts as modified.
    EXPECT_TRUE(h.doc.history().modified()) << "the saved state is no longer reachable";
}

TEST(EditHistory, ALanguageChangeIsNoStepKeepsTheHistoryAndUndoSpeaksTheNewWords)
{
    HistoryDoc h;
    bool suppress = false;
    grid::click(h.doc, col::Power, 3, suppress);  // High -> Low
    h.doc.history().commit({StepKind::Toggle, 3, col::Power});
    h.doc.deleteChannel(9);
    h.doc.history().commit(named(StepKind::Delete, 9));
    const bool modified = h.doc.history().modified();

    // Rewording changes the words in the document and in the stored steps, but adds no step,
    // leaves nothing pending and keeps the modified mark.
    h.doc.reword(kEnglish);
    EXPECT_EQ(h.doc.history().undoCount(), 2u);
    EXPECT_FALSE(h.doc.history().hasPendingChanges());
    EXPECT_EQ(h.doc.history().modified(), modified);

    ASSERT_TRUE(h.doc.history().undo());
    // Undoing the delete brings back channel 9 with its Power, RxTone and TailElim cells in the
    // English words.
    EXPECT_EQ(h.doc.channels().cell(col::Power, 9), "High");
    EXPECT_EQ(h.doc.channels().cell(col::RxTone, 9), "OFF");
    EXPECT_EQ(h.doc.extras().cell(xcol::TailElim, 9), "ON");
    ASSERT_TRUE(h.doc.history().undo());
    EXPECT_EQ(h.doc.channels().cell(col::Power, 3), "High");
    // Both steps undone reaches the started state, which counts as clean despite the reword.
    EXPECT_FALSE(h.doc.history().modified());
    ASSERT_TRUE(h.doc.history().redo());
    EXPECT_EQ(h.doc.channels().cell(col::Power, 3), "Low");
}

TEST(EditHistory, ALanguageChangeDoesNotClearTheModifiedMark)
{
    HistoryDoc h;
    h.doc.channels().setCell(col::Alias, 3, "X");
    h.doc.reword(kEnglish);
    EXPECT_TRUE(h.doc.history().modified());
    EXPECT_TRUE(h.doc.history().hasPendingChanges());
    h.doc.channels().setCell(col::Alias, 3, "");
    h.doc.sendallcell();
    // The alias returns to its old text, so the document again equals the clean one and the mark
    // goes, even across the reword.
    EXPECT_FALSE(h.doc.history().modified()) << "back to the clean document";
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimitAndAtLeastAHundred)
{
    HistoryDoc h;
    ASSERT_GE(EditHistory::kDefaultLimit, 100u);
    const DocumentState start = h.state();
    for (int i = 0; i < int(EditHistory::kDefaultLimit); ++i) {
        // Alternating 1 and 2 makes each commit a real change, so each adds a step.
        h.doc.settings().assign(keys::Squelch, 1 + i % 2);
        h.doc.history().commitEdit();
    }
    EXPECT_EQ(h.doc.history().undoCount(), EditHistory::kDefaultLimit);
    while (h.doc.history().undo()) {
    }
    EXPECT_EQ(h.state(), start);

    // With limit 3 the five commits assign 0 to 4 and only the newest three are kept. Undoing all
    // of them stops at squelch 1, the state after the second commit.
    h.doc.history().setLimit(3);
    for (int i = 0; i < 5; ++i) {
        h.doc.settings().assign(keys::Squelch, i);
        h.doc.history().commitEdit();
    }
    EXPECT_EQ(h.doc.history().undoCount(), 3u);
    while (h.doc.history().undo()) {
    }
    EXPECT_EQ(h.doc.settings().value(keys::Squelch), 1);
}

TEST(EditHistory, RecordsNothingUntilStartedAndCopiesDoNotShareIt)
{
    Codeplug doc;
    doc.channels().setCell(col::Rx, 1, "440");
    doc.sendallcell();
    // Before start() nothing is recorded and the document never counts as modified.
    EXPECT_FALSE(doc.history().canUndo());
    EXPECT_FALSE(doc.history().modified());

    HistoryDoc h;
    // The copy gets a history of its own that is not recording, and its edits leave the original's
    // history empty.
    Codeplug copy = h.doc;
    copy.deleteChannel(3);
    copy.sendallcell();
    EXPECT_FALSE(h.doc.history().canUndo());
    EXPECT_FALSE(copy.history().recording());
}

TEST(EditHistory, ObserversHearOfStepsOpenEditsUndoAndTheCleanMark)
{
    HistoryDoc h;
    int told = 0;
    h.doc.history().addObserver([&told] { ++told; });
    h.doc.channels().setCell(col::Alias, 3, "A");
    // Observers hear only the first change of an open edit, not each keystroke. They are called
    // again on commit, undo and markClean.
    EXPECT_EQ(told, 1) << "the first change of an edit";
    h.doc.channels().setCell(col::Alias, 3, "AB");
    EXPECT_EQ(told, 1);
    h.doc.sendallcell();
    EXPECT_EQ(told, 2);
    h.doc.history().undo();
    EXPECT_EQ(told, 3);
    h.doc.history().markClean();
    EXPECT_EQ(told, 4);
}

}  // namespace
}  // namespace qx
