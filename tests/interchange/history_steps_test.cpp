// A paste and an import are one step each: undone, the whole document is as before; redone, as
// after.

#include <gtest/gtest.h>

#include <string>

#include "interchange/chirp_csv.h"
#include "interchange/clipboard.h"
#include "interchange/preview.h"
#include "interchange_support.h"
#include "model/edit_history.h"

namespace qx {
namespace {

// One case of the table: a label for the trace, the step kind that picks both the preview function
// and the commit name, and the pasted or imported text.
struct InterchangeStep {
    const char* what;
    StepKind kind;
    std::string text;
};

TEST(InterchangeSteps, APasteAndAnImportUndoToTheDocumentBeforeAndRedoToTheOneAfter)
{
    // Both texts are expected to land at channel 5, as the later check of the undo name's first
    // channel requires for each case.
    const InterchangeStep steps[] = {
        {"paste over a channel and beside it", StepKind::Paste, "462.56250\t\t462.56250\n462.60000\t\t462.60000\n"},
        {"import by location", StepKind::Import,
         "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
         "CrossMode,Mode,TStep,Skip,Power,Comment\r\n"
         "5,CALL,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,,4.0W,\r\n"},
    };
    for (const InterchangeStep& s : steps) {
        SCOPED_TRACE(s.what);
        // Row 5 gets a frequency, filled defaults and the alias OLD, and the password settings are
        // set, so undo has non-default values to restore.
        Codeplug doc = test::bandDocument();
        doc.channels().setCell(col::Rx, 5, "450.00000");
        doc.fillDefaults(5);
        doc.channels().setCell(col::Alias, 5, "OLD");
        doc.settings().assign(keys::ChangePassword, 1);
        doc.settings().assignText(keys::Password, "135790");
        doc.setCurrent(col::Rx, 5);
        // History starts only after setup, so the paste or import is the only thing the commit can
        // record; before is captured at this point.
        doc.history().start();
        const DocumentState before = captureState(doc);

        auto preview = s.kind == StepKind::Paste
                           ? previewPaste(s.text, doc, 5, test::englishStrings())
                           : previewChirpImport(s.text, doc, ChirpImportOptions{1, true}, test::englishStrings());
        // A refused row would make the apply partial, so the test requires a preview with no
        // refusals.
        ASSERT_TRUE(preview.ok()) << preview.error().message;
        ASSERT_TRUE(preview.value().refused.empty());
        applyPreview(preview.value(), doc);
        // Commit turns everything applied since start into one named step.
        ASSERT_TRUE(doc.history().commit(StepName{.kind = s.kind}));
        const DocumentState after = captureState(doc);
        EXPECT_EQ(doc.history().undoName()->firstChannel, 5);

        ASSERT_TRUE(doc.history().undo());
        // The whole-state comparison plus the alias check show that the overwritten OLD comes
        // back.
        EXPECT_EQ(captureState(doc), before);
        EXPECT_EQ(doc.channels().cell(col::Alias, 5), "OLD");
        ASSERT_TRUE(doc.history().redo());
        EXPECT_EQ(captureState(doc), after);
    }
}

}  // namespace
}  // namespace qx
