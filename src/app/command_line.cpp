#include "app/command_line.h"

#include "version.h"

#include <iostream>
#include <string_view>

namespace app {

namespace {

// The name the user typed, so that the usage line shows a command that works as given.
std::string_view CommandName(const char* argv0) {
    std::string_view name = argv0 != nullptr ? argv0 : "";
#ifdef _WIN32
    // cmd.exe hands on the command as typed: ".\Tarvelle.exe", or a whole path with backslashes.
    const std::string_view separators = "/\\";
#else
    const std::string_view separators = "/";
#endif
    if (const auto slash = name.find_last_of(separators); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return name.empty() ? std::string_view("Tarvelle") : name;
}

void PrintUsage(std::ostream& out, std::string_view command) {
    out << "Usage : " << command << " [OPTION]\n"
        << "Calcule le prix d'un appel d'un poste fixe vers les mobiles SFR et Orange.\n"
        << "\n"
        << "  -h, --help     affiche cette aide et quitte\n"
        << "      --version  affiche la version et quitte\n"
        << "\n"
        << "Les options de Qt (-platform, -style, -reverse...) restent valables ; tout autre\n"
        << "argument est ignoré. La page de manuel tarvelle(1) dit comment taper l'heure\n"
        << "et la durée de l'appel.\n";
}

// A full disk or a closed pipe must not pass for a printed answer.
int Flushed(std::ostream& out) {
    out.flush();
    if (out)
        return 0;
    std::cerr << "Tarvelle : impossible d'écrire la réponse\n";
    return 1;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "--help" || argument == "-h") {
            PrintUsage(out, CommandName(argv[0]));
            return Flushed(out);
        }
        if (argument == "--version") {
            out << "Tarvelle " << kTarvelleVersion << '\n';
            return Flushed(out);
        }
    }
    return std::nullopt;
}

} // namespace app
