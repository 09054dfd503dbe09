/*
 * Runs the ad as a chain of callbacks: loadAd requests the description, _onDescription parses it
 * and requests the picture, and _onPicture stores the file and builds the visible children. The
 * parser singleton carries the picture's address, its size and the link between these steps, while
 * the uuid is copied into the layer for the reports. A failed step simply returns, so the next one
 * never starts and no event is sent. Both ways of closing report first and remove the layer last.
 */
#include "DomesticAdLayer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Utils/AdJsonParser.h"
#include "Utils/GameConfig.h"
#include "Utils/Gif/InstantGif.h"
#include "Utils/Localizer.h"
#include "engine/app/Application.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/files/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

const engine::Color4B kVeil(20, 20, 20, 50);
constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 720;
constexpr double kConnectTimeoutSeconds = 20;
// The downloaded picture lives in a folder of its own, so no name a server
// sends can reach the game's database, settings or anything else there.
const char* const kPictureFolder = "ads/";
const char* const kFallbackPictureName = "picture";

// Language types that get their own ad language; other values ask for English ads.
constexpr int kLanguageChinese = 1;
constexpr int kLanguageJapanese = 9;

// The uuid goes into the report path as the server wrote it; only the bytes
// a URL cannot carry as they are get percent-encoded: blanks and control
// characters (the client would refuse the whole URL), "#" (it would end the
// path, and the rest would never be sent) and non-ASCII bytes.
bool travelsAsItIs(unsigned char c) {
    // A percent sign passes, so a uuid that already holds escapes is not encoded twice.
    return c > 0x20 && c < 0x7F && c != '#';
}

std::string encodedForPath(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15; a negative char would index before
    // kHex. A blank (0x20) becomes "%20" and the byte 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        if (travelsAsItIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool writeWholeFile(const std::string& path, const std::vector<char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // An empty body counts as written and leaves an empty file; fwrite is skipped because data()
    // may be null then.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes the last buffered bytes, so a full disk may show only here. It runs after a
    // failed write too, so the handle is not leaked.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

DomesticAdLayer* DomesticAdLayer::create() {
    return engine::create<DomesticAdLayer>();
}

engine::Layer* DomesticAdLayer::createLayer() {
    return DomesticAdLayer::create();
}

bool DomesticAdLayer::init() {
    if (!initWithColor(kVeil, kDesignWidth, kDesignHeight)) {
        return false;
    }
    // The whole screen is the ad: a touch anywhere ends as a click, unless
    // the close button (in front, swallowing) takes it first.
    engine::TouchListener* listener = engine::TouchListener::create();
    // Returning true claims the touch; without that, onTouchEnded would not follow.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { _onClick(); };
    listener->setSwallowTouches(true);
    engine::EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, this);
    return true;
}

std::string DomesticAdLayer::adRequestPath(int languageType) {
    std::string path = "/api-server/api/dtb_ad/ad/pkg=com.tarnix.zelzelhop&ori=1&w=480&h=720";
    path += "&dt=1";
    if (languageType == kLanguageChinese) {
        path += "&l=zh";
    } else if (languageType == kLanguageJapanese) {
        path += "&l=ja";
    } else {
        path += "&l=en";
    }
    return path;
}

std::string DomesticAdLayer::reportPath(const std::string& uuid, int result) {
    // For the uuid "a b" and result 2 the path ends in "uuid=a%20b&r=2".
    return "/api-server/api/dtb_ad/adst/uuid=" + encodedForPath(uuid) + "&r=" + std::to_string(result);
}

std::string DomesticAdLayer::pictureFileName(const std::string& imageUrl) {
    const size_t slash = imageUrl.rfind('/');
    // A URL ending in "/" is fine here: substr at the string's length gives an empty name, which
    // the next check replaces.
    std::string name = slash == std::string::npos ? imageUrl : imageUrl.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        name = kFallbackPictureName;
    }
    return name;
}

std::string DomesticAdLayer::picturePathFor(const std::string& imageUrl) {
    return engine::FileUtils::getInstance()->getWritableDir() + kPictureFolder + pictureFileName(imageUrl);
}

void DomesticAdLayer::loadAd() {
    const std::string& base = GameConfig::getAdServerUrl();
    if (base.empty()) {
        return;
    }
    const int language = myUtils::Localizer::getInstance()->getCurrentLagType();
    // The callback holds a weak pointer because a shared copy of _life would keep it alive and the
    // expiry check would always pass. The check must come before any use of this.
    std::weak_ptr<char> life = _life;
    engine::HttpRequest request(base + adRequestPath(language), [this, life](const engine::HttpResponse& response) {
        if (!life.expired()) {
            _onDescription(response);
        }
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setConnectTimeout(kConnectTimeoutSeconds);
    client->send(request);
}

void DomesticAdLayer::_onDescription(const engine::HttpResponse& response) {
    if (!response.isSucceeded()) {
        return;
    }
    const std::string text = response.getBodyText();
    AdJsonParser* parser = AdJsonParser::getInstance();
    if (!parser->parseJson(text.c_str())) {
        return;
    }
    // Copied now so that later reports name this layer's ad even if the parser has since read
    // another description.
    _uuid = parser->getUUID();
    std::weak_ptr<char> life = _life;
    // The picture's address is used as the description gives it, without the ad server's base in
    // front.
    engine::HttpClient::getInstance()->send(
        engine::HttpRequest(parser->getImgUrl(), [this, life](const engine::HttpResponse& picture) {
            if (!life.expired()) {
                _onPicture(picture);
            }
        }));
}

void DomesticAdLayer::_onPicture(const engine::HttpResponse& response) {
    if (!response.isSucceeded()) {
        return;
    }
    AdJsonParser* parser = AdJsonParser::getInstance();
    const std::string imageUrl = parser->getImgUrl();
    const std::string path = picturePathFor(imageUrl);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The error code is tested, not the return value, since create_directories also returns false
    // when the folder already exists.
    if (ec || !writeWholeFile(path, response.getBody())) {
        return;
    }

    // The text after the URL's last dot picks the loader: exactly "gif" goes to the animated one,
    // everything else to a still sprite.
    const size_t dot = imageUrl.rfind('.');
    const std::string kind = dot == std::string::npos ? imageUrl : imageUrl.substr(dot + 1);
    engine::Sprite* picture = nullptr;
    if (kind == "gif") {
        picture = InstantGif::create(path.c_str());
        if (picture != nullptr) {
            // Puts the GIF's middle, not a corner, at the position set below.
            picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
    } else {
        // The file was just rewritten: a texture cached for an earlier
        // picture under the same path would show the old picture.
        engine::TextureCache::getInstance()->removeTextureForKey(path);
        picture = engine::Sprite::create(path);
    }
    if (picture == nullptr) {
        return;
    }
    picture->setName("imgAd");
    picture->setPosition(engine::Vec2(kDesignWidth / 2, kDesignHeight / 2));
    addChild(picture);

    const float width = static_cast<float>(parser->getImgWidth());
    const float height = static_cast<float>(parser->getImgHeight());
    engine::ui::Button* close = engine::ui::Button::create("btnCross.png", "btnCrossOn.png", "");
    close->setName("btnCross");
    close->setClickListener([this](engine::ui::Widget*) { _onClose(); });
    // The picture's upper right corner is at (240 + width / 2, 360 + height / 2), so this places
    // the button 25 units in from both edges. A 400 x 600 picture has its corner at (440, 660) and
    // the button at (415, 635). The size comes from the description, not from the loaded picture.
    close->setPosition(engine::Vec2(width / 2 + 215, height / 2 + 335));
    addChild(close);

    // Sent last because the creator adds the layer on this event, so the picture and button must
    // already be in place.
    engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtAdLoaded");
}

void DomesticAdLayer::_report(int result) {
    const std::string& base = GameConfig::getAdServerUrl();
    if (base.empty()) {
        return;
    }
    // No callback is passed: the result is ignored, and the request needs nothing from the layer
    // once sent.
    engine::HttpClient::getInstance()->send(engine::HttpRequest(base + reportPath(_uuid, result)));
}

void DomesticAdLayer::_onClick() {
    _report(1);
    if (engine::Application* app = engine::Application::getInstance()) {
        app->openURL(AdJsonParser::getInstance()->getLinkUrl());
    }
    // Must stay last, as removal may drop the final reference and destroy the layer.
    removeFromParent();
}

void DomesticAdLayer::_onClose() {
    // Without a parent the layer is not on show or is already closed, so a repeated press reports
    // no second dismissal.
    if (getParent() == nullptr) {
        return;
    }
    _report(2);
    removeFromParent();
}
