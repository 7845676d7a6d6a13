// svgshot: composes SVG drawings into one PNG through the same rasteriser the game uses
// (SDL_image's SVG loader), so that art can be looked at while it is drawn.
//
//   svgshot OUT.png WIDTH HEIGHT BG-HEX [FILE.svg X Y [SCALE]] ...
//
// Each drawing is rasterised at its own width and height times SCALE (default 1) and
// placed with its top-left corner at X, Y. BG-HEX is a colour such as FFF8E1.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool svgSize(const std::string& text, double& w, double& h) {
    auto attr = [&](const char* name, double& out) {
        std::string key = std::string(" ") + name + "=\"";
        size_t p = text.find(key);
        if (p == std::string::npos)
            return false;
        out = std::atof(text.c_str() + p + key.size());
        return out > 0;
    };
    return attr("width", w) && attr("height", h);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: svgshot OUT.png WIDTH HEIGHT BG-HEX [FILE.svg X Y [SCALE]] ...\n");
        return 2;
    }
    int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    unsigned bg = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 16));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255));
    int i = 5;
    while (i < argc) {
        std::string path = argv[i];
        int x = std::atoi(argv[i + 1]), y = std::atoi(argv[i + 2]);
        double scale = 1;
        i += 3;
        if (i < argc && std::string(argv[i]).find(".svg") == std::string::npos) {
            scale = std::atof(argv[i]);
            ++i;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        std::string text = buf.str();
        double w = 0, h = 0;
        if (text.empty() || !svgSize(text, w, h)) {
            std::fprintf(stderr, "svgshot: %s: missing file or width/height attributes\n", path.c_str());
            return 1;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* img =
            IMG_LoadSizedSVG_RW(rw, static_cast<int>(w * scale + 0.5), static_cast<int>(h * scale + 0.5));
        SDL_RWclose(rw);
        if (!img) {
            std::fprintf(stderr, "svgshot: %s: %s\n", path.c_str(), IMG_GetError());
            return 1;
        }
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{x, y, img->w, img->h};
        SDL_BlitSurface(img, nullptr, canvas, &dst);
        SDL_FreeSurface(img);
    }
    if (IMG_SavePNG(canvas, argv[1]) != 0) {
        std::fprintf(stderr, "svgshot: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(canvas);
    return 0;
}
