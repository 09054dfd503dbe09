#include "Utils/Localizer.h"

#include "engine/app/Application.h"
#include "engine/files/FileUtils.h"

namespace myUtils {

Localizer* Localizer::_instptr = nullptr;

namespace {
// Its resources override the base set for every language.
const char* const kLanguageFolder = "ja-jp/";
}  // namespace

Localizer* Localizer::getInstance() {
    if (_instptr == nullptr) {
        _instptr = new Localizer();
    }
    return _instptr;
}

bool Localizer::initLocalize() {
    // The application object exists from the moment the host loads the
    // library; without one the language stays English.
    if (const engine::Application* app = engine::Application::getInstance()) {
        _currentLang = static_cast<int>(app->getCurrentLanguage());
    }
    engine::FileUtils::getInstance()->addSearchPath(kLanguageFolder, true);
    _localized = true;
    return true;
}

}  // namespace myUtils
