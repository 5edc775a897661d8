#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Result {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// The built game: from the environment, else where the build put it, else beside the tests' folder.
std::string Executable() {
    if (const char* fromEnvironment = std::getenv("CURBSIDE_EXE")) {
        return fromEnvironment;
    }
#ifdef CURBSIDE_EXE_PATH
    return CURBSIDE_EXE_PATH;
#else
    return "../curbside";
#endif
}

// Runs `curbside validate <arguments>` and collects its standard output line by line.
Result Validate(const std::string& arguments) {
    std::string command = "'" + Executable() + "' validate " + arguments + " 2>/dev/null";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::string output;
    std::array<char, 512> buffer{};
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        result.lines.push_back(line);
    }
    return result;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

constexpr const char* goodLayout = R"({"graphWidth": 4, "graphHeight": 6,
    "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Red", "count": 12}]})";

TEST(ValidateCommand, ShippedLevelsByDefault) {
    Result result = Validate("");
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.lines.size(), 1u) << "no problem lines";
    EXPECT_NE(result.lines.back().find(" layouts checked, 0 with problems"), std::string::npos)
        << result.lines.back();
}

TEST(ValidateCommand, OneLinePerProblemThenTheCount) {
    testing_support::TempFolder folder;
    folder.Write("levels/A.json", goodLayout);
    std::filesystem::path broken =
        folder.Write("levels/B.json", R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"busType": 2}]})");
    std::filesystem::path crowded =
        folder.Write("levels/C.json", R"({"graphWidth": 4, "graphHeight": 6, "Items": [
        {"position": [3, 0], "busType": "Long", "ColorList": ["Red"]},
        {"position": [1, 1], "busType": "Square", "ColorList": ["Red"]},
        {"position": [0, 0], "busType": "Short", "ColorList": ["Red"]},
        {"position": [0, 0], "busType": "Short", "ColorList": ["Blue"]}]})");

    Result result = Validate(Quoted(folder.Path() / "levels"));

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        result.lines,
        (std::vector<std::string>{
            broken.string() + ": Items[0].busType: expected one of Short, Long, Square, VeryLong, "
                              "DoubleShort, DoubleLong, got 2",
            crowded.string() + ": Items[0].position: cell (4, 0) is outside the 4 x 6 grid",
            crowded.string() + ": Items[1].busType: unknown bus type Square: expected Short, Long, VeryLong "
                               "or DoubleLong",
            crowded.string() + ": Items[3].position: cell (0, 0) is already taken by Items[2]",
            "3 layouts checked, 2 with problems"}));
}

TEST(ValidateCommand, FilesAndFoldersTogether) {
    testing_support::TempFolder folder;
    std::filesystem::path single = folder.Write("One.json", goodLayout);
    folder.Write("more/Two.json", goodLayout);
    Result result = Validate(Quoted(single) + " " + Quoted(folder.Path() / "more"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, (std::vector<std::string>{"2 layouts checked, 0 with problems"}));
}

TEST(ValidateCommand, MissingPathFails) {
    testing_support::TempFolder folder;
    Result result = Validate(Quoted(folder.Path() / "Nowhere.json"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{(folder.Path() / "Nowhere.json").string() +
                                            ": expected a layout file or a folder of them, found nothing",
                                        "0 layouts checked, 0 with problems"}));
}

} // namespace
