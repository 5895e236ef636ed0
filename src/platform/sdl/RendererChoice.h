#pragma once
// Which SDL render driver draws the window. Measured under Xvfb with Mesa's software GL (no
// graphics driver): SDL's own software renderer starts in half the time, needs ~55 MB less memory
// (no GL stack) and less CPU than GL on a software rasteriser, so "auto" takes it when the machine
// has no graphics driver to offer (no DRM render node, or software GL forced). With a graphics
// driver, GL (GLES on phones) draws on the card. --renderer overrides the choice.
#include <string>

namespace plat {

class RendererChoice {
public:
    // The SDL render driver name ("opengl", "opengles2", "software"), or "" for SDL's own pick of an
    // accelerated one. asked: auto, gl, gles or software.
    static std::string driver(const std::string& asked, bool graphicsDriver);
    // True when this machine offers GL through a graphics driver rather than a software rasteriser.
    static bool hasGraphicsDriver();
};

}  // namespace plat
