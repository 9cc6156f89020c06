// svgcheck: rasterises our SVG art exactly the way the game does (SDL2_image's built-in rasteriser,
// IMG_LoadSizedSVG_RW) and writes what it sees, so an artist judges the game's pixels rather than a
// browser's. It also refuses the SVG features that rasteriser silently drops (text, filters, masks,
// clip paths, CSS, images), which otherwise show up only as a missing shadow or a blank sprite.
//
// Built with the rest (`cmake --build --preset release --target svgcheck`, then
// build/release/tools/svgcheck); the test suite runs the lint and the tile seam checks over assets/.
//
// Usage:
//   svgcheck [options] FILE.svg...
//     --out DIR        write one PNG per input into DIR (name.png), at --scale
//     --scale S        rasterise at S × the native size (default 1; the game uses window / 2048)
//     --sheet OUT.png  contact sheet: every input fitted into a cell on a grey checker, labelled
//     --cell PX        contact sheet cell size (default 160)
//     --cols N         contact sheet columns (default 8)
//     --compose SCENE OUT.png
//                      draw a mock-up: SCENE is a text file, first line "canvas W H [R G B]",
//                      then lines "FILE X Y [W H]" (top-left in native pixels, optional size);
//                      lines starting with '#' are comments. Paths are relative to SCENE's folder.
//     --seams DIR      DIR holds a way set, way_NESW.svg for all 16 masks (N, E, S, W joined = 1):
//                      every pair of tiles that can lie side by side must show the same pixels along
//                      the shared edge, at native size and at 0.6 x (a small window)
//     --edges-like REF every FILE must show REF's pixels along all four edges (grass and blocked
//                      tiles all meet on the same plain grass edge), at native size and at 0.6 x
//   Exit status 1 when any file fails the checks or does not load.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- lint --------------------------------------------------------------------------------------

// Features the built-in rasteriser ignores. Each is caught here because the failure in game is
// silent: the element simply isn't drawn.
constexpr std::array kForbidden = {
    "<text", "<tspan", "<filter", "<mask", "<clipPath", "<style", "<image", "<use", "<pattern",
    "<symbol", "<foreignObject", "<marker", "filter=", "mask=", "clip-path=", "class=",
    "@import", "font-family",
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the problems found; empty means the file is fine for the game.
std::vector<std::string> lint(const std::string& text) {
    std::vector<std::string> problems;
    for (const char* bad : kForbidden) {
        if (text.find(bad) != std::string::npos) {
            problems.push_back(std::string("uses unsupported '") + bad + "'");
        }
    }
    std::smatch m;
    static const std::regex root(R"re(<svg\b([^>]*)>)re");
    if (!std::regex_search(text, m, root)) {
        problems.emplace_back("no <svg> root element");
        return problems;
    }
    const std::string attrs = m[1];
    auto attr = [&](const char* name) -> std::string {
        std::smatch a;
        const std::regex re(std::string(R"re((?:^|\s))re") + name + R"re(\s*=\s*"([^"]*)")re");
        return std::regex_search(attrs, a, re) ? a[1].str() : std::string();
    };
    const std::string w = attr("width");
    const std::string h = attr("height");
    const std::string vb = attr("viewBox");
    if (w.empty() || h.empty()) problems.emplace_back("root lacks width/height");
    if (vb.empty()) problems.emplace_back("root lacks viewBox");
    if (!w.empty() && !h.empty() && !vb.empty()) {
        double x = 0, y = 0, vw = 0, vh = 0;
        std::istringstream vs(vb);
        vs >> x >> y >> vw >> vh;
        const double nw = std::atof(w.c_str());
        const double nh = std::atof(h.c_str());
        if (x != 0 || y != 0 || vw != nw || vh != nh) {
            problems.push_back("viewBox '" + vb + "' does not match " + w + "x" + h);
        }
        if (w.find_first_not_of("0123456789.") != std::string::npos ||
            h.find_first_not_of("0123456789.") != std::string::npos) {
            problems.emplace_back("width/height must be plain pixels");
        }
    }
    // Every url(#id) must name something defined in the same file; the rasteriser draws a missing
    // gradient as black, which is easy to miss on a dark sprite.
    std::set<std::string> ids;
    static const std::regex idRe(R"re(\bid\s*=\s*"([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), idRe); it != std::sregex_iterator(); ++it) {
        if (!ids.insert((*it)[1]).second) problems.push_back("duplicate id '" + (*it)[1].str() + "'");
    }
    static const std::regex urlRe(R"re(url\(#([^)]+)\))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), urlRe); it != std::sregex_iterator(); ++it) {
        if (!ids.contains((*it)[1])) problems.push_back("url(#" + (*it)[1].str() + ") is not defined");
    }
    // The rasteriser reads gradient coordinates in bounding-box units only when they carry '%':
    // a bare "1" means one pixel, and the gradient collapses to its last stop.
    static const std::regex gradRe(R"re(<(linearGradient|radialGradient)\b([^>]*)>)re");
    static const std::regex coordRe(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)\s*=\s*"([^"]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gradRe); it != std::sregex_iterator(); ++it) {
        const std::string gattrs = (*it)[2];
        if (gattrs.find("userSpaceOnUse") != std::string::npos) continue;
        for (auto c = std::sregex_iterator(gattrs.begin(), gattrs.end(), coordRe); c != std::sregex_iterator(); ++c) {
            if ((*c)[2].str().find('%') == std::string::npos) {
                problems.push_back("bounding-box gradient " + (*c)[1].str() + "=\"" + (*c)[2].str() +
                                   "\" needs a percentage");
            }
        }
    }
    // Only the xlink: spelling of href is understood.
    static const std::regex bareHref(R"re((^|[^:])\bhref\s*=)re");
    if (std::regex_search(text, bareHref)) problems.emplace_back("plain href is ignored; use xlink:href");
    static const std::regex hrefRe(R"re(href\s*=\s*"#([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hrefRe); it != std::sregex_iterator(); ++it) {
        if (!ids.contains((*it)[1])) problems.push_back("href #" + (*it)[1].str() + " is not defined");
    }
    return problems;
}

// ---- rasterising -------------------------------------------------------------------------------

struct Surface {
    SDL_Surface* s = nullptr;
    Surface() = default;
    explicit Surface(SDL_Surface* p) : s(p) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&& o) noexcept : s(o.s) { o.s = nullptr; }
    Surface& operator=(Surface&& o) noexcept {
        std::swap(s, o.s);
        return *this;
    }
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
};

// Loads like the game: IMG_LoadSizedSVG_RW with a target size (0, 0 = native).
Surface loadSvg(const fs::path& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!rw) return {};
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return {};
    Surface out(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    return out;
}

bool isBlank(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool blank = true;
    for (int y = 0; y < s->h && blank; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                blank = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return blank;
}

Surface makeCanvas(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

void fillChecker(SDL_Surface* s, SDL_Rect r, int square) {
    const Uint32 a = SDL_MapRGBA(s->format, 118, 118, 118, 255);
    const Uint32 b = SDL_MapRGBA(s->format, 140, 140, 140, 255);
    for (int y = r.y; y < r.y + r.h; y += square) {
        for (int x = r.x; x < r.x + r.w; x += square) {
            SDL_Rect q{x, y, std::min(square, r.x + r.w - x), std::min(square, r.y + r.h - y)};
            SDL_FillRect(s, &q, (((x - r.x) / square + (y - r.y) / square) % 2) ? a : b);
        }
    }
}

void blitBlend(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect d{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &d);
}

// ---- a tiny 5x7 font for sheet labels (no font files are needed) -------------------------------

struct Glyph {
    char c;
    std::array<Uint8, 7> rows;
};
constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}}, {'b', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}},
    {'c', {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}}, {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}}, {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'g', {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}}, {'h', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}}, {'j', {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}},
    {'k', {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}}, {'l', {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'m', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}}, {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}}, {'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {'q', {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}}, {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
    {'s', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}}, {'t', {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}},
    {'u', {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}}, {'v', {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'w', {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}}, {'x', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}},
    {'y', {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}}, {'z', {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
};

void drawText(SDL_Surface* s, int x, int y, const std::string& text, int maxWidth) {
    const Uint32 ink = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const Uint32 shadow = SDL_MapRGBA(s->format, 20, 20, 20, 255);
    const int advance = 6;
    const int maxChars = std::max(1, maxWidth / advance);
    // Long names keep their tail: the variant suffix is what tells two sprites apart.
    const std::string shown = static_cast<int>(text.size()) > maxChars
                                  ? text.substr(text.size() - static_cast<size_t>(maxChars))
                                  : text;
    for (size_t i = 0; i < shown.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(shown[i])));
        const Glyph* g = nullptr;
        for (const Glyph& cand : kFont) {
            if (cand.c == c) {
                g = &cand;
                break;
            }
        }
        if (!g) continue;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (g->rows[static_cast<size_t>(row)] & (0x10 >> col)) {
                    const int px = x + static_cast<int>(i) * advance + col;
                    SDL_Rect sh{px + 1, y + row + 1, 1, 1};
                    SDL_FillRect(s, &sh, shadow);
                    SDL_Rect p{px, y + row, 1, 1};
                    SDL_FillRect(s, &p, ink);
                }
            }
        }
    }
}

// ---- modes -------------------------------------------------------------------------------------

int writeSheet(const std::vector<fs::path>& files, const fs::path& out, int cell, int cols) {
    const int label = 12;
    const int pad = 6;
    cols = std::max(1, std::min(cols, static_cast<int>(files.size())));
    const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    const int cw = cell + 2 * pad;
    const int ch = cell + 2 * pad + label;
    Surface sheet = makeCanvas(cols * cw, std::max(1, rows) * ch);
    SDL_FillRect(sheet.s, nullptr, SDL_MapRGBA(sheet.s->format, 60, 60, 64, 255));
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = static_cast<int>(i % static_cast<size_t>(cols)) * cw;
        const int cy = static_cast<int>(i / static_cast<size_t>(cols)) * ch;
        SDL_Rect area{cx + pad, cy + pad, cell, cell};
        fillChecker(sheet.s, area, 8);
        // Fit into the cell at its native aspect, never enlarged: a 64 px icon is shown at 64 px.
        Surface native = loadSvg(files[i], 0, 0);
        if (!native.s) {
            ++failures;
            continue;
        }
        const double fit = std::min({1.0, static_cast<double>(cell) / native.s->w,
                                     static_cast<double>(cell) / native.s->h});
        Surface img = fit < 1.0 ? loadSvg(files[i], std::max(1, static_cast<int>(native.s->w * fit)),
                                          std::max(1, static_cast<int>(native.s->h * fit)))
                                : std::move(native);
        if (!img.s) {
            ++failures;
            continue;
        }
        blitBlend(img.s, sheet.s, area.x + (cell - img.s->w) / 2, area.y + (cell - img.s->h) / 2);
        drawText(sheet.s, cx + pad, cy + pad + cell + 3, files[i].stem().string(), cell);
    }
    if (IMG_SavePNG(sheet.s, out.string().c_str()) != 0) {
        std::fprintf(stderr, "svgcheck: cannot write %s: %s\n", out.string().c_str(), IMG_GetError());
        return 1;
    }
    std::printf("sheet %s (%zu sprites)\n", out.string().c_str(), files.size());
    return failures ? 1 : 0;
}

// Mean absolute RGB difference of two edge strips (column or row of pixels), 0..255.
double edgeDiff(SDL_Surface* a, bool aColumn, int aIndex, SDL_Surface* b, bool bColumn, int bIndex) {
    const int n = aColumn ? a->h : a->w;
    double sum = 0;
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    for (int i = 0; i < n; ++i) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + (aColumn ? i * a->pitch + aIndex * 4 : aIndex * a->pitch + i * 4);
        const auto* pb = static_cast<const Uint8*>(b->pixels) + (bColumn ? i * b->pitch + bIndex * 4 : bIndex * b->pitch + i * 4);
        for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] - pb[c]);
    }
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return sum / (3.0 * n);
}

// Way tiles are drawn one per parcel, so a join is only as good as the pixels on both sides of it.
int checkSeams(const fs::path& dir, double scale) {
    std::array<Surface, 16> tiles;
    int failures = 0;
    int size = 0;
    for (int m = 0; m < 16; ++m) {
        std::string name = "way_";
        for (int bit = 3; bit >= 0; --bit) name += ((m >> bit) & 1) ? '1' : '0';
        const fs::path file = dir / (name + ".svg");
        Surface native = loadSvg(file, 0, 0);
        if (!native.s) {
            std::printf("FAIL %s: missing or does not load\n", file.string().c_str());
            return 1;
        }
        size = static_cast<int>(std::lround(native.s->w * scale));
        tiles[static_cast<size_t>(m)] = loadSvg(file, size, size);
    }
    // Bits: N = 8, E = 4, S = 2, W = 1. A's east edge meets B's west edge when both flags agree.
    const double kTolerance = 4.0;
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            SDL_Surface* sa = tiles[static_cast<size_t>(a)].s;
            SDL_Surface* sb = tiles[static_cast<size_t>(b)].s;
            if (((a >> 2) & 1) == (b & 1)) {
                const double d = edgeDiff(sa, true, size - 1, sb, true, 0);
                if (d > kTolerance) {
                    std::printf("FAIL %s: way mask %d east edge vs mask %d west edge differ by %.1f at %dpx\n",
                                dir.string().c_str(), a, b, d, size);
                    ++failures;
                }
            }
            if (((a >> 1) & 1) == ((b >> 3) & 1)) {
                const double d = edgeDiff(sa, false, size - 1, sb, false, 0);
                if (d > kTolerance) {
                    std::printf("FAIL %s: way mask %d south edge vs mask %d north edge differ by %.1f at %dpx\n",
                                dir.string().c_str(), a, b, d, size);
                    ++failures;
                }
            }
        }
    }
    std::printf("seams %s at %dpx: %s\n", dir.string().c_str(), size, failures ? "mismatches found" : "all edges meet");
    return failures ? 1 : 0;
}

int checkEdgesLike(const fs::path& ref, const std::vector<fs::path>& files, double scale) {
    Surface refNative = loadSvg(ref, 0, 0);
    if (!refNative.s) {
        std::printf("FAIL %s: reference does not load\n", ref.string().c_str());
        return 1;
    }
    const int size = static_cast<int>(std::lround(refNative.s->w * scale));
    Surface r = loadSvg(ref, size, size);
    int failures = 0;
    for (const fs::path& f : files) {
        Surface t = loadSvg(f, size, size);
        if (!t.s || t.s->w != size || t.s->h != size) {
            std::printf("FAIL %s: not the reference's size\n", f.string().c_str());
            ++failures;
            continue;
        }
        const double d = std::max({edgeDiff(t.s, true, 0, r.s, true, 0), edgeDiff(t.s, true, size - 1, r.s, true, size - 1),
                                   edgeDiff(t.s, false, 0, r.s, false, 0), edgeDiff(t.s, false, size - 1, r.s, false, size - 1)});
        if (d > 4.0) {
            std::printf("FAIL %s: an edge differs from %s by %.1f at %dpx\n", f.string().c_str(), ref.string().c_str(), d, size);
            ++failures;
        }
    }
    std::printf("edges of %zu file(s) like %s at %dpx: %s\n", files.size(), ref.string().c_str(), size,
                failures ? "mismatches found" : "all match");
    return failures ? 1 : 0;
}

int compose(const fs::path& scene, const fs::path& out, double scale) {
    std::ifstream in(scene);
    std::string line;
    Surface canvas;
    int failures = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string first;
        ls >> first;
        if (first == "canvas") {
            int w = 0, h = 0, r = 40, g = 40, b = 40;
            ls >> w >> h >> r >> g >> b;
            canvas = makeCanvas(static_cast<int>(w * scale), static_cast<int>(h * scale));
            SDL_FillRect(canvas.s, nullptr, SDL_MapRGBA(canvas.s->format, static_cast<Uint8>(r),
                                                        static_cast<Uint8>(g), static_cast<Uint8>(b), 255));
            continue;
        }
        if (!canvas.s) {
            std::fprintf(stderr, "svgcheck: %s: 'canvas W H' must come first\n", scene.string().c_str());
            return 1;
        }
        double x = 0, y = 0, w = 0, h = 0;
        ls >> x >> y >> w >> h;
        const fs::path file = scene.parent_path() / first;
        Surface native = loadSvg(file, 0, 0);
        if (!native.s) {
            std::fprintf(stderr, "svgcheck: cannot load %s: %s\n", file.string().c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        if (w <= 0 || h <= 0) {
            w = native.s->w;
            h = native.s->h;
        }
        Surface img = loadSvg(file, static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
        if (!img.s) {
            ++failures;
            continue;
        }
        blitBlend(img.s, canvas.s, static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(y * scale)));
    }
    if (!canvas.s || IMG_SavePNG(canvas.s, out.string().c_str()) != 0) {
        std::fprintf(stderr, "svgcheck: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("compose %s\n", out.string().c_str());
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    fs::path outDir, sheet, scene, sceneOut;
    std::vector<fs::path> seamDirs;
    fs::path edgesLike;
    double scale = 1.0;
    int cell = 160, cols = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "svgcheck: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") outDir = next();
        else if (a == "--scale") scale = std::atof(next().c_str());
        else if (a == "--sheet") sheet = next();
        else if (a == "--seams") seamDirs.emplace_back(next());
        else if (a == "--edges-like") edgesLike = next();
        else if (a == "--cell") cell = std::atoi(next().c_str());
        else if (a == "--cols") cols = std::max(1, std::atoi(next().c_str()));
        else if (a == "--compose") {
            scene = next();
            sceneOut = next();
        } else files.emplace_back(a);
    }
    if (files.empty() && scene.empty() && seamDirs.empty()) {
        std::fprintf(stderr, "usage: svgcheck [--out DIR] [--scale S] [--sheet OUT.png] [--cell PX] "
                             "[--cols N] [--compose SCENE OUT.png] [--seams DIR] [--edges-like REF] FILE.svg...\n");
        return 2;
    }
    if (SDL_Init(0) != 0) return 1;
    int status = 0;
    for (const fs::path& f : files) {
        const std::string text = readFile(f);
        if (text.empty()) {
            std::printf("FAIL %s: cannot read\n", f.string().c_str());
            status = 1;
            continue;
        }
        for (const std::string& p : lint(text)) {
            std::printf("FAIL %s: %s\n", f.string().c_str(), p.c_str());
            status = 1;
        }
        Surface native = loadSvg(f, 0, 0);
        if (!native.s) {
            std::printf("FAIL %s: does not load: %s\n", f.string().c_str(), IMG_GetError());
            status = 1;
            continue;
        }
        if (isBlank(native.s)) {
            std::printf("FAIL %s: rasterises to nothing\n", f.string().c_str());
            status = 1;
        }
        if (!outDir.empty()) {
            fs::create_directories(outDir);
            Surface img = scale == 1.0 ? std::move(native)
                                       : loadSvg(f, static_cast<int>(std::lround(native.s->w * scale)),
                                                 static_cast<int>(std::lround(native.s->h * scale)));
            const fs::path png = outDir / (f.stem().string() + ".png");
            if (!img.s || IMG_SavePNG(img.s, png.string().c_str()) != 0) {
                std::printf("FAIL %s: cannot write %s\n", f.string().c_str(), png.string().c_str());
                status = 1;
            }
        }
    }
    if (!sheet.empty() && !files.empty()) status |= writeSheet(files, sheet, cell, cols);
    if (!scene.empty()) status |= compose(scene, sceneOut, scale);
    if (!edgesLike.empty()) {
        status |= checkEdgesLike(edgesLike, files, 1.0);
        status |= checkEdgesLike(edgesLike, files, 0.6);
    }
    for (const fs::path& dir : seamDirs) {
        status |= checkSeams(dir, 1.0);
        status |= checkSeams(dir, 0.6);
    }
    SDL_Quit();
    if (files.size() > 0) std::printf("%zu file(s) checked, %s\n", files.size(), status ? "problems found" : "all good");
    return status;
}
