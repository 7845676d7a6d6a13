/*
 * Takes the backup and restore subcommands from the command line to an exit code. isNamed() has to
 * hold first, since run() and parse() read argv[1] without testing argc. parse() turns the
 * arguments into a Command or an error text, run() settles help and the kind of database, and
 * SqliteBackup then does the copying and returns the summary that is printed.
 */
#include "backup/BackupCommand.h"

#include "ServerOptions.h"
#include "store/Store.h"
#include "store/sqlite/SqliteBackup.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace velmira {

namespace {

struct Command {
    bool restore = false;
    bool force = false;
    bool help = false;
    std::string dbUrl;
    std::string file;
};

// Empty for a line it does not accept, with the reason in `error`. FILE may stand before or after
// the options, but a second one is refused.
std::optional<Command> parse(int argc, char** argv, std::string& error) {
    Command command;
    command.restore = std::string_view(argv[1]) == "restore";
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            command.help = true;
        } else if (arg == "--force" && !command.restore) {
            // On restore this branch does not match, so --force falls through to the last one and
            // is refused as unexpected.
            command.force = true;
        } else if (arg == "--db" && i + 1 < argc) {
            // Takes the next argument whatever it looks like; a --db at the end of the line has no
            // value and is refused.
            command.dbUrl = argv[++i];
        } else if (arg.rfind("--", 0) != 0 && command.file.empty()) {
            command.file = arg;
        } else {
            error = "unexpected " + std::string(arg);
            return std::nullopt;
        }
    }
    // Help needs no FILE, and run() answers it before any database is touched.
    if (command.file.empty() && !command.help) {
        error = "no FILE named";
        return std::nullopt;
    }
    if (command.dbUrl.empty()) {
        command.dbUrl = "sqlite:" + ServerOptions::dataDirectory() + "/velmira.db";
    }
    return command;
}

void print(const char* done, const std::string& file, const SqliteBackup::Summary& summary) {
    std::printf("%s %s: schema %d, %lld accounts, %lld looks, %lld bytes\n", done, file.c_str(),
                summary.schemaVersion, static_cast<long long>(summary.accounts),
                static_cast<long long>(summary.looks), static_cast<long long>(summary.bytes));
}

} // namespace

bool BackupCommand::isNamed(int argc, char** argv) {
    if (argc < 2) {
        return false;
    }
    std::string_view name = argv[1];
    return name == "backup" || name == "restore";
}

std::string BackupCommand::usage() {
    return "usage: velmira-server backup [--db sqlite:PATH] [--force] FILE\n"
           "                       copy the database to FILE while servers run (--force overwrites FILE)\n"
           "       velmira-server restore [--db sqlite:PATH] FILE\n"
           "                       put a backup back while servers run; they serve it within seconds\n";
}

int BackupCommand::run(int argc, char** argv) {
    std::string error;
    auto command = parse(argc, argv, error);
    if (!command) {
        std::fprintf(stderr, "velmira-server %s: %s\n%s", argv[1], error.c_str(), usage().c_str());
        return 2;
    }
    if (command->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    const std::string sqlitePrefix = "sqlite:";
    if (command->dbUrl.rfind(sqlitePrefix, 0) != 0) {
        std::fprintf(stderr,
                     "velmira-server %s: only a sqlite: database; back up PostgreSQL with pg_dump and "
                     "pg_restore (docs/deploy)\n",
                     argv[1]);
        return 2;
    }
    // For sqlite:/srv/a.db the path is /srv/a.db, the text after the 7 characters of the prefix.
    const std::string path = command->dbUrl.substr(sqlitePrefix.size());
    try {
        // The copy runs while the arguments of print() are evaluated, so a StoreError leaves no
        // success line on stdout.
        if (command->restore) {
            print(("restored into " + path + " from").c_str(), command->file,
                  SqliteBackup::restore(path, command->file));
        } else {
            print("wrote", command->file, SqliteBackup::backup(path, command->file, command->force));
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "velmira-server %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}

} // namespace velmira
