/*
 * Turns the qx4100ctl command line into Options with CLI11 and holds the usage and version texts.
 * Parser's constructor registers one subcommand per command, binding switches straight into o_ or
 * into staging fields, and each subcommand's callback records which command ran. parse turns
 * CLI11's help, version and error exceptions into Help or Version options or an error. finish then
 * moves the staged values into o_'s optional fields and checks the diff file count. A Parser holds
 * the state of one parse, so parseArguments builds a new one for each call.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "model/radio_settings.h"
#include "qx_version.h"

namespace qx::cli {

// run prints this for help when the options carry no text of their own; the exit statuses listed
// here must match the exitcode values the commands return.
const char* const kUsage =
    "usage:\n"
    "  qx4100ctl read  --port PORT [--single-head|--dual-head] [--fast] [--language chinese|english|taiwan]"
    " [--no-backup] FILE\n"
    "  qx4100ctl write --port PORT [--single-head|--dual-head] [--fast] [--language chinese|english|taiwan]"
    " [--password DIGITS] [--verify] FILE\n"
    "  qx4100ctl diff  [--language ...] A.kt6 B.kt6\n"
    "  qx4100ctl diff  --port PORT [--single-head|--dual-head] [--fast] [--language ...] [--no-backup] FILE\n"
    "  qx4100ctl show  [--language chinese|english|taiwan] FILE\n"
    "  qx4100ctl import [--by-location] [--into BASE.kt6] [--partial] [--language ...] IN.csv OUT.kt6\n"
    "  qx4100ctl export [--language ...] IN.kt6 OUT.csv\n"
    "  qx4100ctl ports [--language ...]\n"
    "  qx4100ctl help [COMMAND] | COMMAND --help | --version\n"
    "PORT is COM1 to COM4 (devices from myini.ini) or a device path such as /dev/ttyUSB0;\n"
    "  `qx4100ctl ports` lists the serial devices present.\n"
    "--fast goes on as soon as each reply is complete instead of after the fixed waits.\n"
    "--verify reads the written blocks back; a difference is a failed write (status 1).\n"
    "A complete read (read, diff --port) also saves a backup in $XDG_DATA_HOME/qx4100/backups\n"
    "  (~/.local/share/qx4100/backups): the channel file and the memory image as read.\n"
    "diff prints one line per difference (for --port: the radio's value, then the file's).\n"
    "Exit status: 0 success, 1 communication failure, 2 usage error, 3 port cannot be opened,\n"
    "4 channel file invalid, not writable, or refused by the write check; CSV file refused,\n"
    "  or an import row refused (without --partial nothing is written then); 5 diff: they differ;\n"
    "  128 + N a signal N (SIGINT, SIGTERM, SIGHUP) cancelled the transfer (end command sent).\n";

// Joined at compile time, so QX_VERSION has to be a string literal.
const char* const kVersion = "qx4100ctl " QX_VERSION "\n";

// Uses the rule of the document's Password setting, so the command line accepts the same texts the
// document does.
bool isPassword(std::string_view text) { return textFits(*findSetting(keys::Password), text); }

namespace {

// The command line as CLI11 sees it: one subcommand a command, each with only its own options, so
// an option given to the wrong command is an error like any unknown one.
class Parser {
public:
    Parser()
    {
        app_.set_help_flag("-h,--help", "Show the usage and exit");
        app_.set_version_flag("--version", QX_VERSION, "Show the version and exit");
        // Exactly one command: none, or a second one, ends as a ParseError.
        app_.require_subcommand(1);
        // A switch takes no value: "--fast=1" is as wrong as "--fast 1".
        app_.option_defaults()->disable_flag_override();
        // An option unknown to the subcommand is not passed up to the top level, so it fails there
        // instead of being taken by another command.
        app_.fallthrough(false);

        CLI::App* read = command("read", "Read the whole radio into a channel file", Command::Read);
        transferOptions(read);
        read->add_flag("--no-backup", o_.noBackup, "Save no backup of what was read");
        fileArgument(read);

        CLI::App* write = command("write", "Write a channel file into the radio", Command::Write);
        transferOptions(write);
        write->add_option("--password", password_, "Also set the radio password (six digits)")
            ->check(CLI::Validator(
                [](std::string& text) {
                    // CLI11 reads an empty string as valid and any other string as the error
                    // message; DIGITS is the value name shown in the help.
                    return isPassword(text) ? std::string() : "the password must be exactly six digits";
                },
                "DIGITS"));
        write->add_flag("--verify", o_.verify, "Read the written blocks back and compare them");
        fileArgument(write);

        CLI::App* diff =
            command("diff", "List the differences between two channel files, or the radio and a file", Command::Diff);
        // For diff the port is optional: finish decides between two files and --port with one
        // file.
        transferOptions(diff, false);
        diff->add_flag("--no-backup", o_.noBackup, "With --port: save no backup of what was read");
        // CLI11 accepts one or two names here; finish checks which count fits.
        diff->add_option("FILES", files_, "A.kt6 B.kt6, or with --port one file")->required()->expected(1, 2);

        CLI::App* show = command("show", "Print a channel file's settings and filled channels", Command::Show);
        languageOption(show);
        fileArgument(show);

        CLI::App* import = command("import", "Import CHIRP CSV into a channel file", Command::Import);
        languageOption(import);
        import->add_flag("--by-location", o_.byLocation, "Place rows by their Location column");
        import->add_flag("--partial", o_.partial, "Write the accepted rows even when some are refused");
        import->add_option("--into", into_, "Start from this channel file's copy")->type_name("BASE.kt6");
        import->add_option("IN.csv", o_.file, "The CSV file read")->required();
        import->add_option("OUT.kt6", o_.output, "The channel file written")->required();

        CLI::App* exp = command("export", "Export a channel file as CHIRP CSV", Command::Export);
        languageOption(exp);
        exp->add_option("IN.kt6", o_.file, "The channel file read")->required();
        exp->add_option("OUT.csv", o_.output, "The CSV file written")->required();

        CLI::App* ports = command("ports", "List the serial devices present", Command::Ports);
        languageOption(ports);

        CLI::App* help = command("help", "Show the usage, or one command's", Command::Help);
        help->add_option("COMMAND", helpTopic_, "The command to explain");
    }

    Result<Options> parse(const std::vector<std::string_view>& args)
    {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        try {
            // Subcommand callbacks run during this call, so o_.command is set before finish reads
            // it.
            app_.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            // --help after a command shows that command's help; at the top level helpedCommand
            // finds none and the full usage is shown.
            return help(helpedCommand());
        } catch (const CLI::CallForAllHelp&) {
            return help(nullptr);
        } catch (const CLI::CallForVersion&) {
            Options version;
            version.command = Command::Version;
            version.text = kVersion;
            return version;
        } catch (const CLI::ParseError& e) {
            // Any other failure, such as a missing FILE, an unknown option or both cable switches,
            // becomes an error carrying CLI11's message.
            return makeError(e.what());
        }
        return finish();
    }

private:
    CLI::App* command(const char* name, const char* description, Command which)
    {
        CLI::App* sub = app_.add_subcommand(name, description);
        // Only one subcommand can parse, so o_.command ends up holding that one's value.
        sub->callback([this, which] { o_.command = which; });
        // Kept so help can find a subcommand by name or by whether it was parsed.
        commands_.emplace_back(sub, which);
        return sub;
    }

    void languageOption(CLI::App* sub)
    {
        // Only these three names pass; finish turns the name into a language.
        sub->add_option("--language", language_, "Texts and names in this language")
            ->check(CLI::IsMember({"chinese", "english", "taiwan"}));
    }

    void transferOptions(CLI::App* sub, bool portRequired = true)
    {
        CLI::Option* port = sub->add_option("--port", o_.port, "COM1..COM4 or a device path");
        if (portRequired)
            port->required();
        // An empty --port= would look like no port at all, which diff takes as comparing two
        // files.
        port->check([](const std::string& v) { return v.empty() ? std::string("empty port name") : std::string(); });
        CLI::Option* single = sub->add_flag("--single-head", single_, "The single-head cable (it echoes)");
        CLI::Option* dual = sub->add_flag("--dual-head", dual_, "The dual-head cable");
        // Giving both cable switches is a parse error.
        single->excludes(dual);
        sub->add_flag("--fast", o_.fast, "Go on as soon as each reply is complete");
        languageOption(sub);
    }

    void fileArgument(CLI::App* sub) { sub->add_option("FILE", o_.file, "The channel file")->required(); }

    CLI::App* helpedCommand() const
    {
        for (const auto& [sub, which] : commands_)
            if (sub->parsed())
                return sub;
        return nullptr;
    }

    Result<Options> help(CLI::App* sub)
    {
        Options shown;
        shown.command = Command::Help;
        // The program's name before the command's, so the usage line can be typed as it stands.
        shown.text = sub && sub->get_name() != "help" ? sub->help("qx4100ctl") : kUsage;
        return shown;
    }

    Result<Options> finish()
    {
        // `help` alone shows the full usage, `help read` shows read's help, and an unknown name is
        // an error.
        if (o_.command == Command::Help) {
            if (helpTopic_.empty())
                return help(nullptr);
            for (const auto& [sub, which] : commands_)
                if (sub->get_name() == helpTopic_)
                    return help(sub);
            return makeError("unknown command '" + helpTopic_ + "'");
        }
        // Left unset when neither switch is given, so the transfer falls back to the configured
        // cable mode.
        if (single_ || dual_)
            o_.singleHead = single_;
        // An empty staged string means the option was not given, so its optional stays empty.
        if (!language_.empty())
            o_.language = languageFromName(language_);
        if (!password_.empty())
            o_.password = password_;
        if (!into_.empty())
            o_.into = into_;
        // Without --port two files are needed, with it exactly one; `diff a.kt6` alone is refused.
        if (o_.command == Command::Diff) {
            const std::size_t wanted = o_.port.empty() ? 2 : 1;
            if (files_.size() != wanted)
                return makeError(o_.port.empty() ? "diff needs A.kt6 and B.kt6, or --port PORT and one file"
                                                 : "diff --port needs exactly one channel file");
            // o_.singleHead holds a value after --dual-head as well, so either cable switch
            // without --port is caught here.
            if (o_.port.empty() && (o_.singleHead || o_.fast || o_.noBackup))
                return makeError("--single-head, --dual-head, --fast and --no-backup need --port");
            o_.file = files_[0];
            if (files_.size() == 2)
                o_.other = files_[1];
        }
        return o_;
    }

    CLI::App app_{"Programs QX-4100 radios from the command line", "qx4100ctl"};
    std::vector<std::pair<CLI::App*, Command>> commands_;
    Options o_;
    // Two separate switches so that giving neither can be told apart from giving --dual-head.
    bool single_ = false;
    bool dual_ = false;
    std::string language_;
    std::string password_;
    std::string into_;
    std::string helpTopic_;
    std::vector<std::string> files_;
};

}  // namespace

Result<Options> parseArguments(const std::vector<std::string_view>& args)
{
    // An empty list is refused here with its own message before CLI11 sees it.
    if (args.empty())
        return makeError("no command given");
    return Parser().parse(args);
}

}  // namespace qx::cli
