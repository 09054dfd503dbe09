// The busy loop shown over the board while the solver searches: twelve
// petals around a ring, the bright one stepping a twelfth of a turn per frame
// with a fading trail behind it.
#include "Effects.h"
#include "Pictures.h"

#include <cmath>

namespace art {

Surface loadingFrame(int index) {
    const double c = kLoadingSize / 2.0;
    Surface shape = newSurface(kLoadingSize, kLoadingSize);
    {
        Context ctx = draw(shape.get());
        cairo_t* cr = ctx.get();
        cairo_arc(cr, c, c, 40, 0, 2 * M_PI);
        setColor(cr, {0.1, 0.05, 0.02, 0.55});
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            // Distance behind the bright petal, 0 for the bright one.
            int behind = ((index - 1) - i + 12) % 12;
            double level = behind < 8 ? 1.0 - behind / 8.0 : 0.0;
            Rgb colour = mix(rgb(0x8a6a4a), palette::goldLight, level);
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, i * M_PI / 6);
            roundedRect(cr, -4.5, -33, 9, 17, 4.5);
            cairo_restore(cr);
            setColor(cr, withAlpha(colour, 0.55 + 0.45 * level));
            cairo_fill(cr);
        }
    }
    Surface out = newSurface(kLoadingSize, kLoadingSize);
    Context ctx = draw(out.get());
    paintSurface(ctx.get(), shape.get(), 0, 0);
    return out;
}

}  // namespace art
