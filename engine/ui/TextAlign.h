// How lines sit inside a text label's area.
#pragma once

namespace engine {
namespace ui {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

}  // namespace ui
}  // namespace engine
