// A read and the write dialog's band check are steps of the document's history: undone, the whole
// document is as before (the settings no channel file holds included); redone, as after.

#include <gtest/gtest.h>

#include <string>

#include "link/sequences.h"
#include "link/transfer.h"
#include "model/edit_history.h"
#include "transfer_rig.h"

namespace qx::testing {
namespace {

// Settings away from the defaults, the password, its switch and the second key among them, and a
// channel the read replaces; then the history starts.
void editedDocument(Codeplug& doc)
{
    RadioSettings& s = doc.settings();
    s.assign(keys::ChangePassword, 1);
    s.assignText(keys::Password, "135790");
    s.assign(keys::KeyAssignment2, 2);
    s.assign(keys::Squelch, 7);
    s.assignText(keys::BOT, "777");
    doc.channels().setCell(col::Rx, 1, "450.00000");
    doc.fillDefaults(1);
    doc.channels().setCell(col::Alias, 1, "LOCAL");
    doc.history().start();
}

TEST(ReadStep, AWholeReadAndAFailedOneAreEachOneStepThatUndoesToTheDocumentBefore)
{
    for (const char* failure : {"", "hangup:read@0030", "none:read@0E00"}) {
        SCOPED_TRACE(failure);
        Rig rig;
        loadDemo(rig.radio());
        if (*failure)
            rig.radio().addFault(fault(failure));
        editedDocument(rig.doc);
        const DocumentState before = captureState(rig.doc);
        ASSERT_TRUE(rig.connect());
        EXPECT_EQ(readSequence(rig.protocol, rig.doc, rig.progress).ok(), !*failure);
        ASSERT_TRUE(rig.doc.history().commit(StepName{.kind = StepKind::Read}));
        const DocumentState after = captureState(rig.doc);
        ASSERT_NE(after, before);
        EXPECT_EQ(rig.doc.history().undoCount(), 1u);

        ASSERT_TRUE(rig.doc.history().undo());
        EXPECT_EQ(captureState(rig.doc), before);
        EXPECT_EQ(rig.doc.settings().text(keys::Password), "135790");
        EXPECT_EQ(rig.doc.settings().value(keys::KeyAssignment2), 2);
        EXPECT_EQ(rig.doc.channels().cell(col::Alias, 1), "LOCAL");
        ASSERT_TRUE(rig.doc.history().redo());
        EXPECT_EQ(captureState(rig.doc), after);
    }
}

TEST(BandCheckStep, TheSettingsTheCheckChangedComeBackWithTheirLocks)
{
    Rig rig;
    editedDocument(rig.doc);
    rig.doc.channels().setCell(col::Rx, 1, "150.00000");  // outside the band: no channel in it
    rig.doc.settings().assign(keys::VfoMr, 0);
    rig.doc.settings().assign(keys::MrFreqMrCh, 0);
    rig.doc.history().commitEdit();
    const DocumentState before = captureState(rig.doc);
    ASSERT_TRUE(rig.doc.settings().enabled(keys::MrFreqMrCh));

    EXPECT_EQ(bandCheck(rig.doc), "FF");
    ASSERT_TRUE(rig.doc.history().commit(StepName{.kind = StepKind::BandCheck}));
    EXPECT_EQ(rig.doc.settings().value(keys::VfoMr), 1);
    EXPECT_FALSE(rig.doc.settings().enabled(keys::MrFreqMrCh));
    const DocumentState after = captureState(rig.doc);

    ASSERT_TRUE(rig.doc.history().undo());
    EXPECT_EQ(captureState(rig.doc), before);
    EXPECT_EQ(rig.doc.settings().value(keys::MrFreqMrCh), 0);
    EXPECT_TRUE(rig.doc.settings().enabled(keys::MrFreqMrCh));
    ASSERT_TRUE(rig.doc.history().redo());
    EXPECT_EQ(captureState(rig.doc), after);
}

}  // namespace
}  // namespace qx::testing
