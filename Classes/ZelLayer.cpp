/*
 * The pop-up is built in a fixed order: the layout is loaded, both named widgets are checked, and
 * only then is anything wired up or attached. The request goes out last, and a successful reply
 * ends in _onTips, which replaces the label's text.
 */
#include "ZelLayer.h"

#include "Utils/GameConfig.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {
constexpr double kConnectTimeoutSeconds = 500;
}  // namespace

ZelLayer* ZelLayer::create() {
    return engine::create<ZelLayer>();
}

engine::Layer* ZelLayer::createLayer() {
    return ZelLayer::create();
}

ZelLayer::~ZelLayer() {
    engine::releaseAndClear(_lblTips);
}

bool ZelLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::ui::Widget* root = engine::ui::LayoutReader::createFromFile("zelLayer.json");
    if (root == nullptr) {
        return false;  // the reader has logged which file failed
    }
    engine::ui::Widget* close = root->findWidget("btnClose");
    auto* tips = dynamic_cast<engine::ui::Text*>(root->findWidget("lblTips"));
    // The dynamic_cast also yields null when lblTips exists but is not a Text, so a wrong widget
    // type fails init() just as a missing widget does.
    if (close == nullptr || tips == nullptr) {
        return false;
    }
    close->setClickListener([this](engine::ui::Widget*) { removeFromParent(); });
    engine::assignRetained(_lblTips, tips);
    root->setSwallowTouches(true);
    addChild(root);

    const std::string& base = GameConfig::getAdServerUrl();
    if (!base.empty()) {
        // The callback's raw this does not keep the layer alive, so it carries a weak reference to
        // _life as well and tests that before using a member.
        std::weak_ptr<char> life = _life;
        engine::HttpRequest request(base + kTipsPath, [this, life](const engine::HttpResponse& response) {
            if (!life.expired()) {
                _onTips(response);
            }
        });
        engine::HttpClient* client = engine::HttpClient::getInstance();
        client->setConnectTimeout(kConnectTimeoutSeconds);
        client->send(request);
    }
    return true;
}

void ZelLayer::_onTips(const engine::HttpResponse& response) {
    if (!response.isSucceeded()) {
        return;
    }
    _lblTips->setText(response.getBodyText());
}
