#pragma once
// The document's undo history. Each step keeps the whole document as the step left it (channel rows
// are shared between steps while they stay the same, so a step costs little more than what it
// changed). What makes a step is said by the callers: a command commits what it changed under its
// own name, and loose edits (keys typed into a cell or field) are committed when the edit is closed,
// named by their first change. The language is not part of a state: a language change re-words
// every stored state, so an undo brings back the earlier content in the current language's words.

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/channel_table.h"
#include "model/display_words.h"
#include "model/observers.h"
#include "model/radio_settings.h"

namespace qx {

class Codeplug;

// The editing position: column of ChannelTable and channel row.
struct EditPosition {
    int column = col::Rx;
    int row = 1;
    bool operator==(const EditPosition&) const = default;
};

enum class StepKind {
    Edit,           // a committed cell or a channel edited on the single-channel page
    Toggle,         // a switch cell flipped by a click
    Move,           // a channel moved up or down
    Delete,         // a channel deleted
    ClearChannels,  // every channel cleared
    AutoAdd,        // one hold of the auto-add button
    Cut,
    Paste,
    Import,
    Setting,      // a setting changed on a page
    NewDocument,  // New, Open and Read replace the document
    Open,
    Read,
    VoxOff,     // the single-head cable turned the VOX cells off
    BandCheck,  // the band check of the write dialog changed settings
};

// What a step did, for its name in the Edit menu.
struct StepName {
    StepKind kind = StepKind::Edit;
    int channel = 0;  // Edit, Toggle, Move, Delete: the channel
    int column = 0;   // Toggle: the column of ChannelTable
    std::string key;  // Setting: the setting's key
    // The channels the step changed, first to last; 0 when it changed none. Set by the history.
    int firstChannel = 0;
    int lastChannel = 0;
    bool operator==(const StepName&) const = default;
};

// One channel's cells: ChannelTable columns 1-10, then ChannelExtras columns 1-6.
inline constexpr int kRowCells = (col::Alias - col::Rx + 1) + (xcol::VoiceMode - xcol::TailElim + 1);
using ChannelRow = std::array<std::string, kRowCells>;

// The document apart from its language and configuration: the 128 channel rows and every setting.
struct DocumentState {
    std::vector<std::shared_ptr<const ChannelRow>> rows;  // channel 1 at index 0
    std::vector<SettingValue> settings;                   // settingSpecs() order
    bool operator==(const DocumentState& other) const;
};

ChannelRow channelRow(const Codeplug& doc, int row);
// The document as it is; rows equal to those of `previous` are shared with it.
DocumentState captureState(const Codeplug& doc, const DocumentState* previous = nullptr);

class EditHistory : private SettingsObserver {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit EditHistory(Codeplug& doc);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Begins recording: the document as it is is the only state, and it is not modified. Until then
    // (and in qx4100ctl, which never starts it) nothing is recorded and every call does nothing.
    void start();
    bool recording() const { return recording_; }

    // Closes what changed since the last step as one step named `name`, with the channels it changed.
    // Nothing when the document equals the last state, or inside a group. Returns whether a step was
    // added. A step drops the steps that were undone.
    bool commit(StepName name);
    // The same, named by the first change since the last step: a channel's cell or a setting.
    bool commitEdit();

    // Everything between begin and the end of the outermost group is one step (an auto-add hold).
    void beginGroup();
    bool endGroup(StepName name);

    // Whether the document differs from the last state (an edit not yet closed).
    bool hasPendingChanges() const { return pending_; }
    bool canUndo() const;
    bool canRedo() const;
    // The step an undo or redo would take back or apply again; an open edit is named by its first change.
    std::optional<StepName> undoName() const;
    std::optional<StepName> redoName() const;
    // Undo closes an open edit first, then restores the state before the last step and puts the
    // editing position where the step began. Redo applies the next step again, the position where it
    // ended. Each returns whether it did anything.
    bool undo();
    bool redo();
    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }

    // Whether the document differs from what was last started, opened, saved, read or written.
    bool modified() const;
    // The document as it is now is what was saved (an open edit is closed first).
    void markClean();

    // Codeplug::reword: every stored state takes the new words, so states compare with the document
    // and undo restores them in the current language. Not a step; modified() does not change.
    void reword(const DisplayWords& previous, const DisplayWords& current);
    // While the returned guard lives, changes of the document are not taken as the first change of
    // an edit (re-wording, restoring a state).
    class Quiet {
    public:
        explicit Quiet(EditHistory& h) : h_(h) { ++h_.quiet_; }
        ~Quiet() { --h_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        EditHistory& h_;
    };

    // The number of steps kept; the oldest go first.
    void setLimit(std::size_t steps);

    // Told after anything that canUndo, canRedo, the names or modified() report may have changed.
    using Observer = ObserverList<>::Observer;
    int addObserver(Observer observer);
    void removeObserver(int id);

private:
    struct Step {
        StepName name;
        EditPosition where;  // the position of its first change
        EditPosition after;  // the position when it was committed
        DocumentState state;
    };

    const DocumentState& stateAt(std::size_t done) const;
    const DocumentState& top() const { return stateAt(done_); }
    void restore(const DocumentState& state);
    void notify();
    // Forgets the oldest step: its state becomes the base the history starts from.
    void dropOldest();
    void noteChange(std::optional<int> firstRow, std::optional<int> lastRow, std::string_view key);
    void valueChanged(std::string_view key) override;
    EditPosition position() const;

    Codeplug& doc_;
    bool recording_ = false;
    DocumentState base_;      // the state before the oldest step kept
    std::deque<Step> steps_;  // done, then undone
    std::size_t done_ = 0;
    std::optional<std::size_t> clean_;  // done_ when the document was last clean; none once dropped
    std::size_t limit_ = kDefaultLimit;
    int groupDepth_ = 0;
    int quiet_ = 0;
    bool pending_ = false;
    StepName pendingName_;
    EditPosition pendingWhere_;
    std::vector<int> tableObservers_;
    ObserverList<> observers_;
};

}  // namespace qx
