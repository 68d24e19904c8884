/*
 * Checks that the include lines of the source tree respect a layered graph of folders. ParseGraph
 * turns the text of kFolderGraph into a map, which TheGraph builds once and keeps; Violations
 * finds the folder of a file and of its quoted includes through FolderOf and looks the pair up in
 * that map. The first two tests pin down the graph and the checker on small made-up texts, so that
 * an empty result from the last one, which walks the real tree under kSourceDir, means something.
 * Folders and paths are compared as plain strings, so both use forward slashes and start at the
 * source root.
 */
#include "FolderGraphRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace holdout::treetest {
namespace {

namespace fs = std::filesystem;

/// What each folder may include besides itself, as the module links state it.
using Graph = std::map<std::string, std::set<std::string>>;

// Rules are split at ';' and each at its first '=', so "a=b,c;d=" gives a the set {b, c} and d an
// empty set. The empty set still makes an entry, which keeps a folder that may include no other
// one known to FolderOf. Text without '=' is skipped, a folder stated twice has its lists merged,
// and spaces stay part of the names.
Graph ParseGraph(const std::string& text) {
    Graph graph;
    std::stringstream rules(text);
    std::string rule;
    while (std::getline(rules, rule, ';')) {
        const auto eq = rule.find('=');
        if (eq == std::string::npos) continue;
        std::set<std::string>& allowed = graph[rule.substr(0, eq)];
        std::stringstream list(rule.substr(eq + 1));
        std::string folder;
        while (std::getline(list, folder, ',')) {
            if (!folder.empty()) allowed.insert(folder);
        }
    }
    return graph;
}

/// The folder of the graph `path` (relative to the source root) lies in: the longest folder of
/// the graph that is a prefix of it, or "tests" for test code; empty when none.
std::string FolderOf(const Graph& graph, const std::string& path) {
    std::string best;
    for (const auto& [folder, allowed] : graph) {
        // The added slash keeps "core" from claiming "corelib/X.h"; the length test lets
        // "platform/ui" win over "platform" if the graph names both.
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    if (best.empty() && path.rfind("tests/", 0) == 0) best = "tests";
    return best;
}

/// One include line that breaks the graph, as "file:line: what".
std::vector<std::string> Violations(const Graph& graph, const std::string& file, const std::string& text) {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex angled(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    std::vector<std::string> out;
    const std::string own = FolderOf(graph, file);
    const auto report = [&](int line, const std::string& what) {
        out.push_back(file + ":" + std::to_string(line) + ": " + what);
    };
    if (own.empty()) {
        report(0, "the file lies in no folder of the graph");
        return out;
    }
    // For test code this may be end(), as "tests" comes from FolderOf's fallback and need not be
    // in the graph; hence the check before the dereference below.
    const auto rule = graph.find(own);
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch m;
        // Both patterns are anchored to the start of the line, so an include commented out with //
        // doesn't match.
        if (std::regex_search(line, m, angled)) {
            // SDL belongs to the window's front end and to the program that opens it.
            const std::string header = m[1];
            if (header.rfind("SDL", 0) == 0 && own != "platform/sdl" && own != "app" && own != "tests") {
                report(number, "<" + header + "> outside platform/sdl and app");
            }
            continue;
        }
        if (!std::regex_search(line, m, quoted)) continue;
        const std::string target = m[1];
        // FolderOf can't place a path that climbs or names no folder, so these are reported even
        // when they would reach a file of the same folder.
        if (target.find("..") != std::string::npos || target.find('/') == std::string::npos) {
            report(number, "\"" + target + "\" is not named from the source root");
            continue;
        }
        const std::string folder = FolderOf(graph, target);
        if (folder == own) continue;
        if (own == "tests" && !folder.empty()) continue;  // tests may include anything
        if (folder.empty() || rule == graph.end() || rule->second.count(folder) == 0) {
            report(number, own + " includes \"" + target + "\", which is " +
                               (folder.empty() ? std::string("in no folder of the graph") : "in " + folder));
        }
    }
    return out;
}

// Carriage returns stay in the text; the include patterns tolerate them, as they don't reach to
// the end of the line. A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp";
}

/// Every source file of the tree outside tests/ and the build folders, relative to the root.
std::vector<std::string> SourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.empty() || name[0] == '.' || name == "build" || name == "tests") continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                files.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

const Graph& TheGraph() {
    static const Graph graph = ParseGraph(kFolderGraph);
    return graph;
}

TEST(FolderGraph, StatesEveryFolderOfTheGameInOrder) {
    const Graph& g = TheGraph();
    // Spot checks of the order: lower folders know nothing of the higher ones.
    const std::vector<std::string> order{"toolkit", "core", "waves", "zombies", "heroes", "defences", "twodevice", "hud", "menus"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(g.count(order[i])) << order[i];
        for (std::size_t j = 0; j < order.size(); ++j) {
            // For "waves" at index 2 this demands "toolkit" and "core" and rejects the rest,
            // "waves" included: a folder isn't listed under its own name, because Violations lets
            // such includes pass before it looks at the rule.
            EXPECT_EQ(g.at(order[i]).count(order[j]) == 1, j < i) << order[i] << " may include " << order[j];
        }
    }
    EXPECT_TRUE(g.at("core").count("platform/engine"));
    EXPECT_FALSE(g.at("effects").count("ads"));
    EXPECT_FALSE(g.at("ads").count("effects"));
    EXPECT_TRUE(g.at("platform/engine").empty());
    EXPECT_FALSE(g.at("bench").count("tests"));
    EXPECT_TRUE(g.at("app").count("menus"));
}

TEST(FolderGraph, FindsWrongIncludes) {
    const Graph& g = TheGraph();
    struct Case {
        const char* file;
        const char* text;
        std::size_t violations;
    };
    const Case cases[] = {
        {"zombies/A.cpp", "#include \"zombies/A.h\"\n#include \"core/GeneralScr.h\"\n#include <vector>\n", 0},
        {"zombies/A.cpp", "#include \"heroes/HeroScr.h\"\n", 1},
        {"heroes/A.cpp", "  #  include \"twodevice/StateBroadcast.h\" // why\n", 1},
        {"heroes/A.cpp", "#include \"../heroes/BoxScr.h\"\n", 1},
        {"heroes/A.cpp", "#include \"BoxScr.h\"\n", 1},
        {"platform/engine/A.cpp", "#include \"platform/ui/Text.h\"\n#include \"core/GeneralScr.h\"\n", 2},
        {"platform/sdl/A.cpp", "#include <SDL2/SDL.h>\n#include \"platform/ui/Text.h\"\n", 0},
        {"platform/ui/A.cpp", "#include <SDL2/SDL.h>\n", 1},
        {"bench/zombies/A.cpp", "#include \"tests/zombies/ZombieTestWorld.h\"\n#include \"menus/X.h\"\n", 1},
        {"core/A.cpp", "#include \"bench/X.h\"\n#include \"app/Game.h\"\n#include \"nowhere/X.h\"\n", 3},
        {"tests/zombies/A.cpp", "#include \"defences/ItemScr.h\"\n#include \"tests/heroes/X.h\"\n", 0},
        {"stray/A.cpp", "\n", 1},
        {"core/A.cpp", "// #include \"heroes/HeroScr.h\"\n", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Violations(g, c.file, c.text).size(), c.violations) << c.file << ":\n" << c.text;
    }
}

TEST(FolderGraph, EverySourceFileIncludesOnlyDownwards) {
    const fs::path root(kSourceDir);
    ASSERT_TRUE(fs::exists(root / "CMakeLists.txt")) << root;
    const std::vector<std::string> files = SourceFiles(root);
    // The whole tree, not an empty or wrong folder: every folder of the graph has sources.
    for (const auto& [folder, allowed] : TheGraph()) {
        if (folder == "tools") continue;  // generators are optional in a checkout
        const std::string prefix = folder + "/";
        const bool some = std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.rfind(prefix, 0) == 0; });
        EXPECT_TRUE(some) << "no sources found in " << folder;
    }
    // Gathered over the whole tree before the check, so that one failing run names each offending
    // line.
    std::vector<std::string> all;
    for (const std::string& f : files) {
        for (std::string& v : Violations(TheGraph(), f, ReadFile(root / f))) all.push_back(std::move(v));
    }
    std::string list;
    for (const std::string& v : all) list += v + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " include lines break the folder graph:\n" << list;
}

}  // namespace
}  // namespace holdout::treetest
