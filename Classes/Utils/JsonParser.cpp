#include "Utils/JsonParser.h"

#include <cstdio>

#include "Utils/AtomicFile.h"
#include "Utils/GameAssert.h"
#include "Utils/Localizer.h"
#include "Utils/SettingsText.h"
#include "engine/files/FileUtils.h"

JsonParser* JsonParser::_thisPtr = nullptr;

namespace {

const char* const kSettingsFileName = "stringRes.json";

// The writable path already ends with a separator.
std::string workingCopyPath() {
    return engine::FileUtils::getInstance()->getWritableDir() + kSettingsFileName;
}

// Puts the shipped settings into the writable directory unless a working
// copy is there. When the shipped file cannot be read nothing is written, so
// no empty copy lingers for later launches.
void provideWorkingCopy() {
    const std::string path = workingCopyPath();
    if (std::FILE* existing = std::fopen(path.c_str(), "r")) {
        std::fclose(existing);
        return;
    }
    auto shipped = engine::FileUtils::getInstance()->readBytes(kSettingsFileName);
    if (shipped) {
        myUtils::replaceFileAtomically(path, shipped->data(), shipped->size());
    }
}

}  // namespace

JsonParser* JsonParser::getInstance() {
    if (_thisPtr == nullptr) {
        _thisPtr = new JsonParser();
        // clang-format off
        GAME_ASSERT("Classes/Utils/JsonParser", myUtils::Localizer::getInstance()->isLocalized());
        // clang-format on
        provideWorkingCopy();
    }
    return _thisPtr;
}

std::string JsonParser::_getFileString() {
    if (_fileStr.empty()) {
        auto text = engine::FileUtils::getInstance()->readText(workingCopyPath());
        if (text) {
            _fileStr = *text;
        }
        // clang-format off
        GAME_ASSERT("Classes/Utils/JsonParser", 0!=_fileStr.length());
        // clang-format on
    }
    return _fileStr;
}

bool JsonParser::getResString(const char* key, const char** out) {
    rapidjson::Document doc;
    return myUtils::parseSettings(_getFileString(), doc) && myUtils::readSettingString(doc, key, out);
}

bool JsonParser::setResString(const char* key, const char* value) {
    rapidjson::Document doc;
    return myUtils::parseSettings(_getFileString(), doc) && myUtils::replaceSettingString(doc, key, value) &&
           _writeJsonFile(doc);
}

bool JsonParser::_writeJsonFile(const rapidjson::Document& doc) {
    std::string text;
    if (!myUtils::compactSettingsText(doc, &text) ||
        !myUtils::replaceFileAtomically(workingCopyPath(), text.data(), text.size())) {
        return false;
    }
    _fileStr = text;
    return true;
}

bool JsonParser::getResStrings(const char* key, const char*** strs, int* count) {
    *count = 0;
    rapidjson::Document doc;
    return myUtils::parseSettings(_getFileString(), doc) && myUtils::readSettingStrings(doc, key, strs, count);
}

void JsonParser::freeConstStrs(const char*** strs, int count) {
    for (int i = 0; i < count; ++i) {
        delete[](*strs)[i];
    }
    delete[] * strs;
    *strs = nullptr;
}
