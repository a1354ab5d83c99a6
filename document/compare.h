#pragma once
// The differences between two documents, named in a language: a channel cell by its channel and
// column header ("channel 005 RX"), a setting by its label. qx4100ctl diff, the editor's Compare
// With File and verify after write all list differences through this.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class Codeplug;
class LanguageStore;
class StringTable;

struct Difference {
    std::string what;   // "channel 005 RX", "Squelch"
    std::string left;   // the first document's text (string 217 when empty)
    std::string right;  // the second's
};

enum class CompareScope {
    ChannelFile,  // what a channel file holds: not Key Assignment 2, Change Password, Password
    Radio,        // every setting, as the radio's memory holds them
};

// In channel order (RX, tones, TX, ... alias, then tail elimination, VOX, busy lock, voice), then
// the settings in channel-file order. A channel empty on both sides differs only by its alias; a
// channel empty on one side only by its RX and alias, since the rest of an empty row means
// nothing. Headers and the channel number are the first document's; switch cells of either side
// in another language's words count as the first's words, and flags show its On and Off words.
std::vector<Difference> compareDocuments(const Codeplug& a, const Codeplug& b, const StringTable& strings,
                                         CompareScope scope = CompareScope::ChannelFile);

// "what: left → right".
std::string formatDifference(const Difference& d);

// The differences of scope Radio as lines, over the store's current strings at each call: what a
// failed verify names (link/verify.h).
std::function<std::vector<std::string>(const Codeplug&, const Codeplug&)> differenceLines(const LanguageStore& store);

}  // namespace qx
