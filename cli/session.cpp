/*
 * Writes messages to standard error and sets up a command-line session: the configuration and the
 * language store from the program directory, then a document built by the editor's start-up steps.
 * open loads a channel file into that document and reports a failure through tell.
 */
#include "cli/session.h"

#include <cstdio>

#include "document/startup_document.h"
#include "files/channel_file.h"

namespace qx::cli {

void tell(const std::string& caption, const std::string& message, const std::string& detail)
{
    std::string line = "qx4100ctl: ";
    if (!caption.empty())
        line += caption + ": ";
    line += message + "\n";
    // A detail identical to the message is not printed a second time.
    if (!detail.empty() && detail != message)
        line += "qx4100ctl: " + detail + "\n";
    std::fputs(line.c_str(), stderr);
}

Session::Session(const Options& o, const std::string& dir)
    : programDir(dir), config(loadConfiguration(configPath(dir))), store(dir)
{
    startupDocument(doc, config, store, o.language.value_or(startupLanguage(dir)));
}

bool Session::open(const std::string& path)
{
    auto opened = openChannelFile(path, doc, store.strings());
    if (opened)
        return true;
    tell(text(msg::ChannelFileCaption), opened.error().message);
    return false;
}

}  // namespace qx::cli
