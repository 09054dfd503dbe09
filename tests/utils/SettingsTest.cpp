// The settings file, the global values and the language folder. The three
// singletons live until their process ends, so every case runs in a child
// process forked from a test that never creates them itself: each child
// starts with none, and two children in a row stand for two launches.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "TempDir.h"
#include "Utils/GlobalVarSingleton.h"
#include "Utils/JsonParser.h"
#include "Utils/Localizer.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// A stored "0" means the switch is on and "1" means it is off: with this text both getters return
// true, and SwitchesSurviveARestart finds "1" in the file after setting them to false. Keep that
// inversion in mind when reading any expected text below.
const std::string kShipped = R"({"bgmSwitch":"0","seSwitch":"0"})";

// The smallest concrete Application, enough for launch() to construct one in a child before it
// uses the engine.
class GameApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

// Returns the exact bytes of the file. A file that cannot be opened gives "" just as an empty one
// does, so a test that must tell the two apart checks existence or fileCount as well.
std::string readFile(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[512];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    return text;
}

// Replaces the whole content. The stream is a temporary that is destroyed at the end of the
// statement, so the text is flushed and closed before a child process is started to read it.
// Binary mode keeps the bytes as given for exact comparison.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Counts the direct entries of dir, directories included and without descending. A leftover
// temporary file next to the working copy therefore makes the count 2 instead of 1.
size_t fileCount(const std::string& dir) {
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) {
        ++count;
    }
    return count;
}

// A resource folder with the shipped settings and an empty writable folder,
// made by the parent so that consecutive children share them.
class Settings : public ::testing::Test {
protected:
    // Runs in the parent before each case. A case that needs other shipped settings overwrites or
    // removes this file before it starts its first child.
    void SetUp() override { writeFile(resources.path() + "stringRes.json", kShipped); }

    // In the child: point the engine at the folders, as the program's options
    // would, and run start-up's localization step.
    void launch(const char* language = "en") {
        // Meant to be called once per process, since it sets up state that lasts until the process
        // ends. A second call in the same child would reuse the same static app instead of
        // imitating a new launch.
        engine::Application::setLanguageCode(language);
        static GameApp app;
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        engine::FileUtils::getInstance()->setWritableDir(data.path());
        // Makes isLocalized() true, which JsonParser::getInstance() asserts. Each case that reads
        // settings must therefore call launch() before it touches the parser or the global values.
        myUtils::Localizer::getInstance()->initLocalize();
    }

    // The parser's writable copy of the settings. Its temporary file is this path plus ".tmp",
    // which is why a directory of that name makes writes fail.
    std::string workingCopy() const { return data.path() + "stringRes.json"; }

    // Value of key through the settings file, or "(false)".
    static std::string value(const char* key) {
        // On success getResString hands over an array that the caller must release with delete[],
        // so the text is copied into a std::string first. On failure nothing is released, and the
        // marker keeps a refused key distinct from an empty value.
        const char* copy = nullptr;
        if (!JsonParser::getInstance()->getResString(key, &copy)) {
            return "(false)";
        }
        std::string text(copy);
        delete[] copy;
        return text;
    }

    TempDir resources;
    TempDir data;
};

using SettingsDeathTest = Settings;

}  // namespace

// The language code changes only the recorded type: 0, 1 and 9 for the three codes. The folder put
// first in the search path is ja-jp/ for all of them.
TEST_F(Settings, LocalizerRecordsTheLanguageAndPutsTheFolderFirst) {
    const struct {
        const char* code;
        int expected;
    } languages[] = {{"en", 0}, {"zh", 1}, {"ja", 9}};
    for (const auto& language : languages) {
        testsupport::inFreshProcess([&] {
            myUtils::Localizer* localizer = myUtils::Localizer::getInstance();
            EXPECT_TRUE(!localizer->isLocalized());
            // The type is 0 before localization too, the same number as for "en", so only
            // isLocalized() tells an unset language from English.
            EXPECT_TRUE(localizer->getCurrentLagType() == 0);
            launch(language.code);
            EXPECT_TRUE(localizer->isLocalized());
            EXPECT_TRUE(localizer->getCurrentLagType() == language.expected);
            const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
            EXPECT_TRUE(!paths.empty() && paths.front() == resources.path() + "ja-jp/");
        });
    }
}

// No launch() here, so the precondition is unmet. EXPECT_DEATH runs the statement in a process of
// its own, which keeps the parser out of the parent, and matches the pattern as a regular
// expression, hence the escaped parentheses and star.
TEST_F(SettingsDeathTest, SettingsFileRefusesToOpenBeforeTheLanguageFolderIsSet) {
    EXPECT_DEATH(JsonParser::getInstance(),
                 "Classes/Utils/JsonParser, static JsonParser\\* JsonParser::getInstance\\(\\): "
                 "myUtils::Localizer::getInstance\\(\\)->isLocalized\\(\\)");
}

TEST_F(Settings, FirstUseCopiesTheShippedFileAndLaterLaunchesKeepTheCopy) {
    // The spacing and member order differ from what a rewrite by setResString produces, so
    // equality below proves a byte-for-byte copy.
    const std::string shipped = R"({"seSwitch":"1", "bgmSwitch":"0", "note":"shipped"})";
    writeFile(resources.path() + "stringRes.json", shipped);
    testsupport::inFreshProcess([&] {
        launch();
        JsonParser::getInstance();
        EXPECT_TRUE(readFile(workingCopy()) == shipped);
        EXPECT_TRUE(fileCount(data.path()) == 1);  // no temporary file left
        EXPECT_TRUE(value("note") == "shipped");
    });
    // Differs from the shipped text in both content and spacing, so a second launch that copied
    // the shipped file again would be noticed.
    writeFile(workingCopy(), R"({"bgmSwitch":"1","seSwitch":"1"})");
    testsupport::inFreshProcess([&] {
        launch();
        EXPECT_TRUE(value("bgmSwitch") == "1");
        EXPECT_TRUE(readFile(workingCopy()) == R"({"bgmSwitch":"1","seSwitch":"1"})");
    });
}

// Creating the parser without a source file is tolerated and leaves the folder empty. The child
// reads no value, because a read in this state ends the program, as the next case shows.
TEST_F(Settings, NothingIsWrittenWhenTheShippedFileIsMissing) {
    std::filesystem::remove(resources.path() + "stringRes.json");
    testsupport::inFreshProcess([&] {
        launch();
        JsonParser::getInstance();
        EXPECT_TRUE(fileCount(data.path()) == 0);
    });
}

TEST_F(SettingsDeathTest, AnEmptyOrMissingWorkingCopyEndsTheProgramAtTheFirstRead) {
    // With no shipped file there is nothing to restore from. The same empty working copy is
    // repaired in ADamagedWorkingCopyIsReplacedByTheShippedOneAtTheFirstRead, where a shipped one
    // exists.
    std::filesystem::remove(resources.path() + "stringRes.json");
    EXPECT_DEATH(
        {
            launch();
            value("bgmSwitch");
        },
        "Classes/Utils/JsonParser, std::string JsonParser::_getFileString\\(\\): 0!=_fileStr.length\\(\\)");
    writeFile(workingCopy(), "");
    EXPECT_DEATH(
        {
            launch();
            value("bgmSwitch");
        },
        "0!=_fileStr.length\\(\\)");
}

TEST_F(Settings, ReplacingAValueRewritesTheFileCompactlyWithTheMemberLast) {
    // The spaces, the nested array and bgmSwitch standing first each matter: the rewrite must drop
    // the spaces, keep "other" intact and move bgmSwitch from the first place to the last.
    writeFile(workingCopy(), R"({ "bgmSwitch": "0", "seSwitch": "0", "other": [1, {"a": "b"}] })");
    testsupport::inFreshProcess([&] {
        launch();
        JsonParser* json = JsonParser::getInstance();
        EXPECT_TRUE(json->setResString("bgmSwitch", "1"));
        EXPECT_TRUE(readFile(workingCopy()) == R"({"seSwitch":"0","other":[1,{"a":"b"}],"bgmSwitch":"1"})");
        EXPECT_TRUE(value("bgmSwitch") == "1");
        EXPECT_TRUE(fileCount(data.path()) == 1);
    });
}

// setResString changes existing members only and never adds one. After the refusal the file is
// byte-identical and the other keys can still be read.
TEST_F(Settings, AKeyTheFileLacksIsRefusedAndTheFileStaysAsItWas) {
    const std::string working = R"({"bgmSwitch":"1","seSwitch":"0"})";
    writeFile(workingCopy(), working);
    testsupport::inFreshProcess([&] {
        launch();
        EXPECT_TRUE(!JsonParser::getInstance()->setResString("volume", "1"));
        EXPECT_TRUE(readFile(workingCopy()) == working);
        EXPECT_TRUE(value("volume") == "(false)");
        EXPECT_TRUE(value("bgmSwitch") == "1");
    });
}

TEST_F(Settings, ADamagedWorkingCopyIsReplacedByTheShippedOneAtTheFirstRead) {
    // Music off and sound on, a pair that none of the readable damaged texts below holds in full,
    // so the getters reveal which file supplied the values.
    const std::string shipped = R"({"bgmSwitch":"1","seSwitch":"0","note":"shipped"})";
    writeFile(resources.path() + "stringRes.json", shipped);
    const std::string deep(1000000, '[');
    const std::string damaged[] = {
        "",                                   // emptied
        R"({"bgmSwitch":"0","seSwi)",         // cut short
        "garbage \x01\x02",                   // not JSON
        R"(["bgmSwitch","seSwitch"])",        // not an object
        R"({"bgmSwitch":"0"})",               // a switch missing
        R"({"bgmSwitch":0,"seSwitch":"0"})",  // a switch not a string
        // Nested a million deep, cut short or whole with both switches: read
        // without running out of stack, and too deep to be the settings.
        R"({"bgmSwitch":"0","seSwitch":"1","x":)" + deep,
        R"({"bgmSwitch":"0","seSwitch":"1","x":)" + deep + std::string(deep.size(), ']') + "}",
    };
    for (const std::string& text : damaged) {
        // Written anew for each text, since the previous child left a repaired copy behind.
        writeFile(workingCopy(), text);
        testsupport::inFreshProcess([&] {
            std::vector<std::string> logged;
            // Collects the parser's own lines and ignores whatever else the engine logs during
            // start-up. The sink refers to the local vector, so it is removed again before that
            // vector goes away.
            engine::setLogSink([&](const std::string& line) {
                if (line.rfind("JsonParser:", 0) == 0) {
                    logged.push_back(line);
                }
            });
            launch();
            GlobalVarSingleton* globals = GlobalVarSingleton::getInstance();
            engine::setLogSink(nullptr);
            EXPECT_TRUE(!globals->getBgmSwitch() && globals->getSeSwitch());
            EXPECT_TRUE(readFile(workingCopy()) == shipped);
            EXPECT_TRUE(fileCount(data.path()) == 1);
            // One message although both switches are read: the repair happens once, at the first
            // read.
            EXPECT_TRUE(logged.size() == 1);
            EXPECT_TRUE(!logged.empty() && logged[0].find("stringRes.json does not parse or lacks a switch; "
                                                          "replaced with the shipped copy") != std::string::npos);
            // The replaced copy takes the next change as usual.
            EXPECT_TRUE(globals->setSeSwitch(false));
        });
        // Checked in the parent, after the child has ended, so it covers what really reached the
        // disk. Setting the sound to false stores "1" and moves seSwitch behind "note". Only 40
        // characters of the input go into a failure message, as two of the texts exceed a million.
        EXPECT_EQ(readFile(workingCopy()), R"({"bgmSwitch":"1","note":"shipped","seSwitch":"1"})")
            << text.substr(0, 40);
    }
}

TEST_F(Settings, AnUnwritableDirectoryRunsOnTheShippedSettingsAndSaysSo) {
    // Neither the first copy nor a later change can be written where a
    // directory stands in the way of the temporary file.
    std::filesystem::create_directory(workingCopy() + ".tmp");
    testsupport::inFreshProcess([&] {
        std::vector<std::string> logged;
        engine::setLogSink([&](const std::string& line) {
            if (line.rfind("JsonParser:", 0) == 0) {
                logged.push_back(line);
            }
        });
        launch();
        GlobalVarSingleton* globals = GlobalVarSingleton::getInstance();
        // Both are on because the shipped "0" values are used directly, without a working copy.
        EXPECT_TRUE(globals->getBgmSwitch() && globals->getSeSwitch());
        EXPECT_TRUE(!globals->setBgmSwitch(false));
        engine::setLogSink(nullptr);
        EXPECT_TRUE(!std::filesystem::exists(workingCopy()));
        // The three lines follow the steps above: the first copy fails when the parser is created,
        // the first read falls back to the shipped file, and setBgmSwitch fails to write. The
        // fallback is reported once although two switches are read.
        const auto expected = (std::vector<std::string>{
            "JsonParser: cannot write " + workingCopy() + "; the settings will not be kept",
            "JsonParser: no working copy at " + workingCopy() + "; using the shipped settings",
            "JsonParser: cannot write " + workingCopy(),
        });
        EXPECT_TRUE(logged == expected);
    });
}

TEST_F(Settings, AFailedWriteReportsFalseAndKeepsTheFile) {
    writeFile(workingCopy(), kShipped);
    // The temporary file cannot be created where a directory stands.
    std::filesystem::create_directory(workingCopy() + ".tmp");
    testsupport::inFreshProcess([&] {
        launch();
        EXPECT_TRUE(!JsonParser::getInstance()->setResString("bgmSwitch", "1"));
        EXPECT_TRUE(readFile(workingCopy()) == kShipped);
        // Later reads start from the file as it is, not from the failed text.
        EXPECT_TRUE(value("bgmSwitch") == "0");
    });
}

TEST_F(Settings, ArraysAreReadAsCopies) {
    writeFile(workingCopy(), R"({"bgmSwitch":"0","seSwitch":"0","tracks":["bgm01","bgm02","bgm03"]})");
    testsupport::inFreshProcess([&] {
        launch();
        const char** tracks = nullptr;
        // Starts at -1 so that the count of 3, and the 0 after the refused read, can only come
        // from the call.
        int count = -1;
        EXPECT_TRUE(JsonParser::getInstance()->getResStrings("tracks", &tracks, &count));
        EXPECT_TRUE(count == 3 && std::string(tracks[2]) == "bgm03");
        // The array and its strings belong to the caller and go back through freeConstStrs with
        // the count that getResStrings reported.
        JsonParser::getInstance()->freeConstStrs(&tracks, count);
        // A key that exists but holds a string is refused as an array, and the count is reset to 0
        // rather than left at 3.
        EXPECT_TRUE(!JsonParser::getInstance()->getResStrings("bgmSwitch", &tracks, &count));
        EXPECT_TRUE(count == 0);
    });
}

// Three children stand for three launches: the first turns both switches off, the second sees that
// and turns only the sound on, and the third finds music off and sound on.
TEST_F(Settings, SwitchesSurviveARestart) {
    testsupport::inFreshProcess([&] {
        launch();
        GlobalVarSingleton* globals = GlobalVarSingleton::getInstance();
        EXPECT_TRUE(globals->getBgmSwitch() && globals->getSeSwitch());
        EXPECT_TRUE(globals->setBgmSwitch(false));
        EXPECT_TRUE(globals->setSeSwitch(false));
        EXPECT_TRUE(!globals->getBgmSwitch() && !globals->getSeSwitch());
    });
    EXPECT_EQ(readFile(workingCopy()), R"({"bgmSwitch":"1","seSwitch":"1"})");
    testsupport::inFreshProcess([&] {
        launch();
        GlobalVarSingleton* globals = GlobalVarSingleton::getInstance();
        EXPECT_TRUE(!globals->getBgmSwitch());
        EXPECT_TRUE(!globals->getSeSwitch());
        EXPECT_TRUE(globals->setSeSwitch(true));
    });
    testsupport::inFreshProcess([&] {
        launch();
        EXPECT_TRUE(!GlobalVarSingleton::getInstance()->getBgmSwitch());
        EXPECT_TRUE(GlobalVarSingleton::getInstance()->getSeSwitch());
    });
}

// The pattern names the key whose read fails, so each half shows which switch stopped the
// constructor: the absent seSwitch in the first, and the bgmSwitch stored as a number instead of a
// string in the second.
TEST_F(SettingsDeathTest, AShippedCopyWithoutBothSwitchesEndsTheProgram) {
    // Nothing better to fall back on: the working copy made from it, or a
    // damaged one it cannot mend, ends the program at the first read.
    writeFile(resources.path() + "stringRes.json", R"({"bgmSwitch":"0"})");
    EXPECT_DEATH(
        {
            launch();
            GlobalVarSingleton::getInstance();
        },
        "Classes/Utils/GlobalVarSingleton, GlobalVarSingleton::GlobalVarSingleton\\(\\): "
        "jsonInst->getResString\\(JSON_KEY_SESWITCH,&strBuf\\)");
    writeFile(resources.path() + "stringRes.json", R"({"bgmSwitch":0,"seSwitch":"0"})");
    writeFile(workingCopy(), "{damaged");
    EXPECT_DEATH(
        {
            launch();
            GlobalVarSingleton::getInstance();
        },
        "Classes/Utils/GlobalVarSingleton, GlobalVarSingleton::GlobalVarSingleton\\(\\): "
        "jsonInst->getResString\\(JSON_KEY_BGMSWITCH,&strBuf\\)");
}

// The stage number is left * 100 + center * 10 + right. Left and center run from 0 to 9, but right
// runs from 1 to 9, so the lowest number is 1 and none ends in 0.
TEST_F(Settings, DialDigitsStopAtTheirBounds) {
    testsupport::inFreshProcess([&] {
        launch();
        GlobalVarSingleton* g = GlobalVarSingleton::getInstance();
        EXPECT_TRUE(g->getLeftDigit() == 0 && g->getCenterDigit() == 0 && g->getRightDigit() == 1);
        EXPECT_TRUE(g->getStageNumber() == 1);
        EXPECT_TRUE(g->setRightDigitDown() == 1);
        EXPECT_TRUE(g->setCenterDigitDown() == 0);
        EXPECT_TRUE(g->setLeftDigitDown() == 0);
        EXPECT_TRUE(g->getStageNumber() == 1);
        for (int i = 1; i <= 12; ++i) {
            // Right starts at 1, one ahead of the others, so it reaches 9 at i = 8 while they
            // reach it at i = 9. The remaining rounds up to 12 show that the digits stay at 9
            // instead of wrapping.
            const int expected = i < 9 ? i + 1 : 9;
            EXPECT_TRUE(g->setRightDigitUp() == expected);
            EXPECT_TRUE(g->setCenterDigitUp() == (i < 9 ? i : 9));
            EXPECT_TRUE(g->setLeftDigitUp() == (i < 9 ? i : 9));
        }
        EXPECT_TRUE(g->getStageNumber() == 999);
        EXPECT_TRUE(g->setCenterDigitDown() == 8);
        EXPECT_TRUE(g->getStageNumber() == 989);
        // Twelve steps down are more than either digit needs, so right stops at 1 and left at 0.
        // Center was left at 8, giving 0 * 100 + 8 * 10 + 1 = 81.
        for (int i = 0; i < 12; ++i) {
            g->setRightDigitDown();
            g->setLeftDigitDown();
        }
        EXPECT_TRUE(g->getRightDigit() == 1 && g->getLeftDigit() == 0);
        EXPECT_TRUE(g->getStageNumber() == 81);
    });
}

// A static function, so it can run here in the parent without creating the singleton that the
// forked children must not inherit.
TEST(MonthSheet, MonthTextIsTwoDigits) {
    const char* expected[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(GlobalVarSingleton::monthText(month), expected[month - 1]);
    }
}

TEST_F(Settings, TheCurrentMonthsSheetIsRegistered) {
    // The month as the local clock gives it, and a one-frame sheet for it.
    char month[8];
    const std::time_t now = std::time(nullptr);
    std::strftime(month, sizeof month, "%m", std::localtime(&now));
    const std::string name = month;
    engine::Image* image = engine::Image::create();
    // 8 by 8 pixels at four bytes each, 256 bytes in all, matching the size passed to
    // initWithRawData.
    const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 8, 8));
    ASSERT_TRUE(image->saveToFile(resources.path() + name + ".png"));
    // The description ties the names together: in March the frame "03-1-01.png" is found through
    // 03.plist, whose texture is 03.png.
    writeFile(resources.path() + name + ".plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>frames</key><dict><key>" +
                  name +
                  "-1-01.png</key><dict>"
                  "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
                  "<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{8,8}}</string>"
                  "<key>sourceSize</key><string>{8,8}</string></dict></dict>"
                  "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>" +
                  name +
                  ".png</string>"
                  "<key>size</key><string>{8,8}</string></dict></dict></plist>\n");
    testsupport::inFreshProcess([&] {
        launch();
        // Absent before and present after the first getInstance() of the global values, so it is
        // their creation that registers the sheet, not launch().
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->findSpriteFrame(name + "-1-01.png") == nullptr);
        EXPECT_TRUE(GlobalVarSingleton::getInstance()->getMonthStr() == name);
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->findSpriteFrame(name + "-1-01.png") != nullptr);
    });
}

// Reads static constants only, so no singleton is created in the parent.
TEST(AdIdentifiers, HaveTheNetworksDocumentedForm) {
    const auto isAdUnit = [](const std::string& id) {
        // ca-app-pub-<16 digits>/<10 digits>
        if (id.size() != 11 + 16 + 1 + 10 || id.compare(0, 11, "ca-app-pub-") != 0 || id[27] != '/') {
            return false;
        }
        for (size_t i = 11; i < id.size(); ++i) {
            if (i != 27 && (id[i] < '0' || id[i] > '9')) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(isAdUnit(GlobalVarSingleton::AdBannerID)) << GlobalVarSingleton::AdBannerID;
    EXPECT_TRUE(isAdUnit(GlobalVarSingleton::AdInterstitialID)) << GlobalVarSingleton::AdInterstitialID;
    EXPECT_NE(std::string(GlobalVarSingleton::AdBannerID), GlobalVarSingleton::AdInterstitialID);
}
