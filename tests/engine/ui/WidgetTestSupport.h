// Shared set-up for the widget tests: a headless engine, solid-colour sprite
// frames registered under button-like names, and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"

namespace engine {
class Layer;
}

// Registers a sprite frame of w x h pixels of one colour under name.
void addSolidFrame(const std::string& name, int w, int h, const engine::Color4B& colour);

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh headless engine of that frame size, running a scene with one layer.
    void startEngine(const engine::Size& frame = engine::Size(480, 720));
    // Log lines mentioning text.
    int logLinesWith(const std::string& text) const;

    std::unique_ptr<engine::HeadlessHarness> harness_;
    engine::Layer* layer_ = nullptr;  // owned by the running scene
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};

// Colours as HeadlessHarness::pixelAt reports them (0xRRGGBBAA).
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0x00FF00FFu;
constexpr uint32_t kGrey = 0x808080FFu;
constexpr uint32_t kBlue = 0x0000FFFFu;
