#pragma once
// The settings file's text: a JSON object whose members are strings, read
// and rewritten as a RapidJSON document. Pure functions, no files.

#include <string>

#include <rapidjson/document.h>

namespace myUtils {

// Parses text into doc (iteratively, so deep nesting cannot exhaust the
// stack). True when it parses, its root is an object and nothing in it is
// nested more than 64 levels deep.
bool parseSettings(const std::string& text, rapidjson::Document& doc);

// On success *out is a new zero-filled buffer of 3 x the value's length in
// bytes (at least 1) holding the string value of key, released with delete[].
// False, *out untouched, when key is absent or its value is not a string.
bool readSettingString(const rapidjson::Document& doc, const char* key, const char** out);

// For an array of strings: *count elements, *strs a new array of copies as
// readSettingString makes them (release each and the array with delete[]).
// *count is set to 0 first; false, *strs untouched, when key is absent or
// its value is not an array of strings.
bool readSettingStrings(const rapidjson::Document& doc, const char* key, const char*** strs, int* count);

// Replaces the value of an existing key with a string; the member then comes
// after the others, which keep their order. False, doc unchanged, when key is
// absent (a key is never added).
bool replaceSettingString(rapidjson::Document& doc, const char* key, const char* value);

// Writes the document in compact form, no whitespace between tokens, into
// *text. False when it cannot be written whole: a number parsed beyond the
// range of a double has no JSON form, and a partial text must never reach
// the file.
bool compactSettingsText(const rapidjson::Document& doc, std::string* text);

}  // namespace myUtils
