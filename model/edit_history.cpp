/*
 * Records the document's undo steps. start captures the base state and attaches table and settings
 * observers. The first change after a step marks an edit pending and remembers its name and
 * position. commit captures the new state, sharing unchanged rows with the last state by pointer,
 * drops any undone steps and appends the new one. undo and redo restore a stored state while
 * quiet, so the restore itself opens no edit. done_ counts applied steps, and stateAt(done_) is
 * the state the document should match (base_ when no step is applied).
 */
#include "model/edit_history.h"

#include <algorithm>
#include <map>

#include "model/codeplug.h"

namespace qx {
namespace {

// Equal pointers mean a shared, unchanged row; otherwise the contents decide, and a null pointer
// equals only another null pointer.
bool sameRow(const std::shared_ptr<const ChannelRow>& a, const std::shared_ptr<const ChannelRow>& b)
{
    return a == b || (a && b && *a == *b);
}

// Cells are read in ChannelRow order, ChannelTable columns first and then ChannelExtras, exactly
// as channelRow builds them.
bool rowHolds(const Codeplug& doc, int row, const ChannelRow& cells)
{
    int i = 0;
    for (int c = col::Rx; c <= col::Alias; ++c)
        if (doc.channels().cell(c, row) != cells[static_cast<std::size_t>(i++)])
            return false;
    for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
        if (doc.extras().cell(c, row) != cells[static_cast<std::size_t>(i++)])
            return false;
    return true;
}

}  // namespace

bool DocumentState::operator==(const DocumentState& other) const
{
    // Settings are compared as whole vectors, then rows one by one.
    if (settings != other.settings || rows.size() != other.rows.size())
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!sameRow(rows[i], other.rows[i]))
            return false;
    return true;
}

ChannelRow channelRow(const Codeplug& doc, int row)
{
    ChannelRow cells;
    std::size_t i = 0;
    for (int c = col::Rx; c <= col::Alias; ++c)
        cells[i++] = doc.channels().cell(c, row);
    for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
        cells[i++] = doc.extras().cell(c, row);
    return cells;
}

DocumentState captureState(const Codeplug& doc, const DocumentState* previous)
{
    DocumentState state;
    state.rows.reserve(kChannelCount);
    for (int row = 1; row <= kChannelCount; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        // A row whose cells still match the previous state reuses its pointer, so an unchanged row
        // costs no copy and commit recognises it by pointer alone.
        if (previous && i < previous->rows.size() && previous->rows[i] && rowHolds(doc, row, *previous->rows[i]))
            state.rows.push_back(previous->rows[i]);
        else
            state.rows.push_back(std::make_shared<const ChannelRow>(channelRow(doc, row)));
    }
    state.settings = doc.settings().documentValues();
    return state;
}

EditHistory::EditHistory(Codeplug& doc) : doc_(doc) {}

EditHistory::~EditHistory()
{
    // Observers are only attached in start, so without it there is nothing to remove.
    if (!recording_)
        return;
    doc_.settings().removeObserver(this);
    doc_.channels().removeObserver(tableObservers_.at(0));
    doc_.extras().removeObserver(tableObservers_.at(1));
}

void EditHistory::start()
{
    // Observers are attached once; a later start only resets the history to the document as it is.
    if (!recording_) {
        recording_ = true;
        const auto onTable = [this](const TableChange& change) {
            // A single-cell change gives its row as both bounds; a ranged change gives its first
            // and last rows.
            noteChange(change.kind == TableChange::Kind::Cell ? change.row : change.firstRow,
                       change.kind == TableChange::Kind::Cell ? change.row : change.lastRow, {});
        };
        tableObservers_ = {doc_.channels().addObserver(onTable), doc_.extras().addObserver(onTable)};
        doc_.settings().addObserver(this);
    }
    base_ = captureState(doc_);
    steps_.clear();
    done_ = 0;
    clean_ = 0;
    groupDepth_ = 0;
    pending_ = false;
    notify();
}

EditPosition EditHistory::position() const { return {doc_.currentColumn(), doc_.currentRow()}; }

const DocumentState& EditHistory::stateAt(std::size_t done) const { return done == 0 ? base_ : steps_[done - 1].state; }

void EditHistory::noteChange(std::optional<int> firstRow, std::optional<int> lastRow, std::string_view key)
{
    // Once an edit is pending, later changes are ignored, so the first change names the edit.
    if (!recording_ || quiet_ > 0 || pending_)
        return;
    const DocumentState& last = top();
    StepName name;
    if (!key.empty()) {
        // A flag announces every assignment, also one that keeps its value.
        if (doc_.settings().holds(key, last.settings[RadioSettings::indexOf(key)]))
            return;
        name.kind = StepKind::Setting;
        name.key = std::string(key);
    } else {
        // Bounds are clamped to channel rows, so the header row 0 is skipped. Missing bounds give
        // first 1 and last 0, an empty range.
        const int first = std::max(firstRow.value_or(0), 1);
        const int lastRow_ = std::min(lastRow.value_or(0), kChannelCount);
        int changed = 0;
        // The first row whose cells differ from the last state becomes the channel that names the
        // edit.
        for (int row = first; row <= lastRow_ && changed == 0; ++row)
            if (!rowHolds(doc_, row, *last.rows[static_cast<std::size_t>(row - 1)]))
                changed = row;
        if (changed == 0)
            return;  // the header row, or a write of the same text
        name.kind = StepKind::Edit;
        name.channel = changed;
    }
    pending_ = true;
    pendingName_ = std::move(name);
    // The position of the first change becomes the step's start, where undo will return.
    pendingWhere_ = position();
    notify();
}

void EditHistory::valueChanged(std::string_view key) { noteChange(std::nullopt, std::nullopt, key); }

bool EditHistory::commit(StepName name)
{
    if (!recording_ || groupDepth_ > 0)
        return false;
    // Capturing against the last state shares every unchanged row with it.
    DocumentState now = captureState(doc_, &top());
    // An edit whose cells were put back equals the last state: no step is added, and the pending
    // mark is dropped.
    if (now == top()) {
        if (pending_) {
            pending_ = false;
            notify();
        }
        return false;
    }
    const DocumentState& last = top();
    name.firstChannel = name.lastChannel = 0;
    // Changed rows are those whose pointers differ after sharing. For example, swapping channels 3
    // and 4 gives first 3 and last 4.
    for (int row = 1; row <= kChannelCount; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        if (sameRow(now.rows[i], last.rows[i]))
            continue;
        if (name.firstChannel == 0)
            name.firstChannel = row;
        name.lastChannel = row;
    }
    Step step{std::move(name), pending_ ? pendingWhere_ : position(), position(), std::move(now)};
    // A new step drops every undone step.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    // A clean mark beyond done_ pointed into the dropped steps, so the saved state can no longer
    // be reached.
    if (clean_ && *clean_ > done_)
        clean_.reset();
    steps_.push_back(std::move(step));
    ++done_;
    // Steps beyond the limit go from the oldest.
    while (steps_.size() > limit_)
        dropOldest();
    pending_ = false;
    notify();
    return true;
}

bool EditHistory::commitEdit()
{
    // An open edit keeps the name of its first change; otherwise the step is named after the
    // current row.
    if (pending_)
        return commit(pendingName_);
    StepName name;
    name.channel = doc_.currentRow();
    return commit(std::move(name));
}

void EditHistory::beginGroup() { ++groupDepth_; }

bool EditHistory::endGroup(StepName name)
{
    // An end without a begin does nothing; only the end of the outermost group commits.
    if (groupDepth_ == 0 || --groupDepth_ > 0)
        return false;
    return commit(std::move(name));
}

// An open edit counts as undoable, since undo closes it first.
bool EditHistory::canUndo() const { return recording_ && (done_ > 0 || pending_); }

// Redo is refused while an edit is open, because closing that edit would drop the undone steps.
bool EditHistory::canRedo() const { return recording_ && !pending_ && done_ < steps_.size(); }

std::optional<StepName> EditHistory::undoName() const
{
    if (!recording_)
        return std::nullopt;
    if (pending_)
        return pendingName_;
    if (done_ == 0)
        return std::nullopt;
    return steps_[done_ - 1].name;
}

std::optional<StepName> EditHistory::redoName() const
{
    if (!canRedo())
        return std::nullopt;
    return steps_[done_].name;
}

void EditHistory::restore(const DocumentState& state)
{
    // The guard keeps the writes below from opening an edit.
    Quiet quiet(*this);
    {
        TableUpdate update(doc_.channels(), doc_.extras());
        // The table update closes before the settings are restored.
        for (int row = 1; row <= kChannelCount; ++row) {
            const ChannelRow& cells = *state.rows[static_cast<std::size_t>(row - 1)];
            std::size_t i = 0;
            for (int c = col::Rx; c <= col::Alias; ++c)
                doc_.channels().setCell(c, row, cells[i++]);
            for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
                doc_.extras().setCell(c, row, cells[i++]);
        }
    }
    doc_.settings().restoreDocumentValues(state.settings);
    // The document now equals a stored state, so no edit is open.
    pending_ = false;
}

bool EditHistory::undo()
{
    if (!recording_ || groupDepth_ > 0)
        return false;
    // Closing an open edit first makes it the step that is taken back.
    commitEdit();
    if (done_ == 0)
        return false;
    const EditPosition where = steps_[done_ - 1].where;
    // The state before step done_ is stateAt(done_ - 1), which is base_ when exactly one step is
    // applied.
    restore(stateAt(done_ - 1));
    --done_;
    doc_.setCurrent(where.column, where.row);
    notify();
    return true;
}

bool EditHistory::redo()
{
    if (!recording_ || groupDepth_ > 0)
        return false;
    commitEdit();
    if (done_ >= steps_.size())
        return false;
    const Step& step = steps_[done_];
    restore(step.state);
    ++done_;
    doc_.setCurrent(step.after.column, step.after.row);
    notify();
    return true;
}

// clean_ is empty once the saved state was dropped, so the document then reads as modified until
// the next markClean.
bool EditHistory::modified() const { return recording_ && (pending_ || clean_ != done_); }

void EditHistory::markClean()
{
    if (!recording_)
        return;
    commitEdit();
    clean_ = done_;
    notify();
}

void EditHistory::reword(const DisplayWords& previous, const DisplayWords& current)
{
    if (!recording_)
        return;
    // Rows shared between states stay shared. The originals are kept alive until the end, so no
    // new row can take the address of one already looked at.
    std::map<const ChannelRow*, std::shared_ptr<const ChannelRow>> done;
    std::vector<std::shared_ptr<const ChannelRow>> originals;
    const auto rewordState = [&](DocumentState& state) {
        for (auto& row : state.rows) {
            const auto found = done.find(row.get());
            if (found != done.end()) {
                row = found->second;
                continue;
            }
            ChannelRow cells = *row;
            std::size_t i = 0;
            for (int c = col::Rx; c <= col::Alias; ++c, ++i)
                cells[i] = rewordedText(false, c, cells[i], previous, current);
            for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c, ++i)
                cells[i] = rewordedText(true, c, cells[i], previous, current);
            // An unchanged row keeps its pointer, so sharing between states holds. The map
            // re-words each distinct row only once.
            auto replacement = cells == *row ? row : std::make_shared<const ChannelRow>(std::move(cells));
            done.emplace(row.get(), replacement);
            originals.push_back(row);
            row = std::move(replacement);
        }
    };
    rewordState(base_);
    for (Step& step : steps_)
        rewordState(step.state);
}

void EditHistory::dropOldest()
{
    // The oldest step's state becomes the base; its name and positions are gone.
    base_ = std::move(steps_.front().state);
    steps_.pop_front();
    --done_;
    // A clean mark at 0 pointed to the base just replaced. Any later mark moves down with the
    // indices, so 3 becomes 2.
    if (clean_ && *clean_ == 0)
        clean_.reset();  // the saved state is gone from the history
    else if (clean_)
        --*clean_;
}

void EditHistory::setLimit(std::size_t steps)
{
    // A limit of 0 becomes 1.
    limit_ = std::max<std::size_t>(steps, 1);
    // Only applied steps are dropped. The loop stops once done_ reaches 0, leaving undone steps in
    // place even beyond the limit.
    while (steps_.size() > limit_ && done_ > 0)
        dropOldest();
    notify();
}

int EditHistory::addObserver(Observer observer) { return observers_.add(std::move(observer)); }

void EditHistory::removeObserver(int id) { observers_.remove(id); }

void EditHistory::notify() { observers_.notify(); }

}  // namespace qx
