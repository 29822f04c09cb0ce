// Software scaling of the picture: the fit, the taps of each axis, and the
// changed rows scaled through them.
#include "host/scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "display/display.h"

ScreenRect FitPicture(int ow, int oh, int pw, int ph) {
    int tw = ow, th = ow * ph / pw;
    if (th > oh) {
        th = oh;
        tw = oh * pw / ph;
    }
    const int k = std::min(ow / pw, oh / ph);
    if (k >= 1 && (tw - k * pw) * 1.0 < 0.02 * tw) {
        tw = k * pw;
        th = k * ph;
    }
    return ScreenRect{(ow - tw) / 2, (oh - th) / 2, tw, th};
}

ScreenRect WindowFor(int dw, int dh, int pw, int ph) {
    const int roomW = dw * 9 / 10, roomH = dh * 9 / 10;
    const int k = std::min(roomW / pw, roomH / ph);
    if (k >= 1) return ScreenRect{0, 0, k * pw, k * ph};
    const ScreenRect fit = FitPicture(std::max(roomW, 1), std::max(roomH, 1), pw, ph);
    return ScreenRect{0, 0, std::max(fit.w, 1), std::max(fit.h, 1)};
}

namespace {

// Taps of one output pixel are consecutive source pixels from its first.
void AddTap(ScaleAxis& a, int32_t weight) {
    a.weights.push_back(static_cast<uint16_t>(weight));
    ++a.count.back();
}

void StartOutput(ScaleAxis& a, int32_t first) {
    a.first.push_back(first);
    a.count.push_back(0);
    a.at.push_back(static_cast<int32_t>(a.weights.size()));
}

// Output index x of t reads source pixels of s: with t a multiple of s, one
// each; larger, the sharp form; smaller, the area each output pixel covers.
void PlanAxis(ScaleAxis& a, int s, int t) {
    a = ScaleAxis{};
    if (t % s == 0) {
        const int k = t / s;
        for (int x = 0; x < t; ++x) {
            StartOutput(a, x / k);
            AddTap(a, 256);
        }
    } else if (t > s) {
        // Upscaled to u = f*s by repetition, then sampled linearly at the
        // centres of t pixels: position ((2x + 1) u - t) / 2t in the upscaled
        // row, whose two neighbours are the same source pixel except at its
        // edge.
        const int f = (t + s - 1) / s, u = f * s;
        for (int x = 0; x < t; ++x) {
            const int64_t num = static_cast<int64_t>(2 * x + 1) * u - t;
            const int j0 = static_cast<int>(num / (2 * t)), j1 = std::min(j0 + 1, u - 1);
            const int64_t rest = num % (2 * t);
            const int w1 = static_cast<int>((rest * 256 + t) / (2 * t));
            const int i0 = j0 / f, i1 = j1 / f;
            if (i0 == i1 || w1 == 0) {
                StartOutput(a, i0);
                AddTap(a, 256);
            } else if (w1 >= 256) {
                StartOutput(a, i1);
                AddTap(a, 256);
            } else {
                StartOutput(a, i0);
                AddTap(a, 256 - w1);
                AddTap(a, w1);
            }
        }
    } else {
        // In units of 1/(s t): output x covers [x s, (x + 1) s), source i
        // covers [i t, (i + 1) t). Weights are rounded on the running sum, so
        // they add up to 256 exactly.
        auto rounded = [s](int64_t v) { return static_cast<int32_t>((v * 256 + s / 2) / s); };
        for (int x = 0; x < t; ++x) {
            const int64_t start = static_cast<int64_t>(x) * s, end = start + s;
            int i0 = static_cast<int>(start / t), i1 = static_cast<int>((end - 1) / t);
            auto weight = [&](int i) {
                const int64_t from = std::max<int64_t>(start, static_cast<int64_t>(i) * t);
                const int64_t to = std::min<int64_t>(end, static_cast<int64_t>(i + 1) * t);
                return rounded(to - start) - rounded(from - start);
            };
            while (i0 < i1 && weight(i0) == 0)
                ++i0; // a sliver that rounds to nothing
            while (i1 > i0 && weight(i1) == 0)
                --i1;
            StartOutput(a, i0);
            for (int i = i0; i <= i1; ++i)
                AddTap(a, weight(i));
        }
    }
}

// One pixel from `count` source pixels with their weights.
inline uint32_t Mix(const uint32_t* p, int stride, const uint16_t* w, int count) {
    uint32_t rb = 0x800080u, g = 0x8000u;
    for (int t = 0; t < count; ++t) {
        const uint32_t v = p[t * stride];
        rb += (v & 0xff00ffu) * w[t];
        g += (v & 0xff00u) * w[t];
    }
    return (rb >> 8 & 0xff00ffu) | (g >> 8 & 0xff00u);
}

void ScaleAcross(ScalePlan& plan, const uint32_t* src, uint32_t* out) {
    const ScaleAxis& a = plan.across;
    const int n = plan.outW;
    if (plan.pairWeights.empty()) {
        for (int x = 0; x < n; ++x) {
            const uint32_t* p = src + a.first[x];
            const int count = a.count[x];
            out[x] = count == 1 ? p[0] : Mix(p, 1, a.weights.data() + a.at[x], count);
        }
        return;
    }
    // At most two taps each: the left and right neighbours gathered, then
    // blended a byte at a time (a lone tap has the right weight 0, and the
    // pixel right of the row's last one exists: the source has a spare one).
    uint32_t* left = plan.left.data();
    uint32_t* right = plan.right.data();
    const int32_t* first = a.first.data();
    for (int x = 0; x < n; ++x) {
        left[x] = src[first[x]];
        right[x] = src[first[x] + 1];
    }
    const uint8_t* l = reinterpret_cast<const uint8_t*>(left);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(right);
    const uint8_t* w = plan.pairWeights.data();
    uint8_t* d = reinterpret_cast<uint8_t*>(out);
    for (int i = 0; i < 4 * n; ++i)
        d[i] = static_cast<uint8_t>(
            static_cast<uint16_t>(l[i] * (256 - w[i]) + r[i] * w[i] + 128) >> 8);
}

// Two rows blended with weights wa + wb = 256, each byte on its own (the
// top byte of both is 0, so it stays 0).
void BlendRows(const uint32_t* ra, const uint32_t* rb, unsigned wa, unsigned wb, uint32_t* out,
               int n) {
    const uint8_t* a = reinterpret_cast<const uint8_t*>(ra);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(rb);
    uint8_t* d = reinterpret_cast<uint8_t*>(out);
    const uint16_t ua = static_cast<uint16_t>(wa), ub = static_cast<uint16_t>(wb);
    for (int i = 0; i < 4 * n; ++i)
        d[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * ua + b[i] * ub + 128) >> 8);
}

int ScaleByFactor(const ScalePlan& plan, const uint32_t* src, const uint8_t* changed, uint32_t* out,
                  int pitch, uint8_t* outChanged) {
    const int k = plan.factor;
    int written = 0;
    for (int y = 0; y < plan.srcH; ++y) {
        uint8_t* mark = outChanged + y * k;
        if (!changed[y]) {
            std::memset(mark, 0, static_cast<size_t>(k));
            continue;
        }
        const uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * plan.srcW;
        uint32_t* d = out + static_cast<std::ptrdiff_t>(y) * k * pitch;
        if (k == 1) {
            std::memcpy(d, s, sizeof(uint32_t) * static_cast<size_t>(plan.srcW));
        } else if (k == 2) {
            for (int x = 0; x < plan.srcW; ++x)
                d[2 * x] = d[2 * x + 1] = s[x];
            std::memcpy(d + pitch, d, sizeof(uint32_t) * static_cast<size_t>(plan.outW));
        } else {
            for (int x = 0; x < plan.srcW; ++x)
                for (int r = 0; r < k; ++r)
                    d[x * k + r] = s[x];
            for (int r = 1; r < k; ++r)
                std::memcpy(d + static_cast<std::ptrdiff_t>(r) * pitch, d,
                            sizeof(uint32_t) * static_cast<size_t>(plan.outW));
        }
        std::memset(mark, 1, static_cast<size_t>(k));
        written += k;
    }
    return written;
}

} // namespace

void PlanScale(ScalePlan& plan, int srcW, int srcH, int outW, int outH) {
    plan.srcW = srcW;
    plan.srcH = srcH;
    plan.outW = outW;
    plan.outH = outH;
    plan.factor =
        (outW % srcW == 0 && outH % srcH == 0 && outW / srcW == outH / srcH) ? outW / srcW : 0;
    if (plan.factor) {
        plan.across = ScaleAxis{};
        plan.down = ScaleAxis{};
        plan.rows.clear();
        return;
    }
    PlanAxis(plan.across, srcW, outW);
    PlanAxis(plan.down, srcH, outH);
    plan.rows.assign(static_cast<size_t>(srcH) * static_cast<size_t>(outW), 0);
    plan.pairWeights.clear();
    plan.left.clear();
    plan.right.clear();
    const ScaleAxis& a = plan.across;
    if (*std::max_element(a.count.begin(), a.count.end()) <= 2) {
        plan.pairWeights.resize(4 * static_cast<size_t>(outW));
        for (int x = 0; x < outW; ++x) {
            const uint8_t w = static_cast<uint8_t>(
                a.count[x] == 2 ? a.weights[static_cast<size_t>(a.at[x] + 1)] : 0);
            for (int b = 0; b < 4; ++b)
                plan.pairWeights[4 * static_cast<size_t>(x) + static_cast<size_t>(b)] = w;
        }
        plan.left.resize(static_cast<size_t>(outW));
        plan.right.resize(static_cast<size_t>(outW));
    }
}

namespace {

// Whether two rows of `bytes` bytes differ. The C library's memcmp is the
// fastest on a native machine; WebAssembly's goes byte by byte, so the
// browser's build (SCALE_ROWS_BY_WORDS 1, set by the build) compares 64 bytes
// at a time, as four pairs of words that its build keeps in SIMD registers,
// and the rest eight bytes at a time.
#ifndef SCALE_ROWS_BY_WORDS
#define SCALE_ROWS_BY_WORDS 0
#endif
#if SCALE_ROWS_BY_WORDS
typedef uint64_t WordPair __attribute__((vector_size(16)));
#endif
bool RowsDiffer(const uint32_t* a, const uint32_t* b, size_t bytes) {
#if SCALE_ROWS_BY_WORDS
    const char* p = reinterpret_cast<const char*>(a);
    const char* q = reinterpret_cast<const char*>(b);
    size_t i = 0;
    for (; i + 64 <= bytes; i += 64) {
        WordPair x[4], y[4];
        std::memcpy(x, p + i, 64);
        std::memcpy(y, q + i, 64);
        const WordPair d = (x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]);
        if (d[0] | d[1]) return true;
    }
    for (; i + 8 <= bytes; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) return true;
    }
    return i < bytes && std::memcmp(p + i, q + i, bytes - i) != 0;
#else
    return std::memcmp(a, b, bytes) != 0;
#endif
}

} // namespace

namespace {
uint8_t* trackedRows = nullptr;
}

void TrackFrameRows(uint8_t* rows) {
    trackedRows = rows;
}

uint8_t* TrackedFrameRows() {
    return trackedRows;
}

int TakeChangedRows(uint32_t* kept, const uint32_t* frame, int width, int height, int all,
                    uint8_t* written, uint8_t* changed) {
    const size_t bytes = sizeof(uint32_t) * static_cast<size_t>(width);
    int n = 0;
    for (int y = 0; y < height; ++y) {
        uint32_t* k = kept + static_cast<std::ptrdiff_t>(y) * width;
        const uint32_t* f = frame + static_cast<std::ptrdiff_t>(y) * width;
        const int marked = !written || written[y];
        if (written) written[y] = 0;
        const int differs = all || (marked && RowsDiffer(k, f, bytes));
        if (differs) std::memcpy(k, f, bytes);
        changed[y] = static_cast<uint8_t>(differs);
        n += differs;
    }
    return n;
}

int ScaleChangedRows(ScalePlan& plan, const uint32_t* src, const uint8_t* changed, uint32_t* out,
                     int pitch, uint8_t* outChanged) {
    if (plan.factor) return ScaleByFactor(plan, src, changed, out, pitch, outChanged);
    for (int y = 0; y < plan.srcH; ++y)
        if (changed[y])
            ScaleAcross(plan, src + static_cast<std::ptrdiff_t>(y) * plan.srcW,
                        plan.rows.data() + static_cast<std::ptrdiff_t>(y) * plan.outW);
    const ScaleAxis& down = plan.down;
    int written = 0;
    for (int oy = 0; oy < plan.outH; ++oy) {
        const int first = down.first[oy], count = down.count[oy];
        int touched = 0;
        for (int t = 0; t < count; ++t)
            touched |= changed[first + t];
        outChanged[oy] = static_cast<uint8_t>(touched);
        if (!touched) continue;
        ++written;
        const uint32_t* r0 = plan.rows.data() + static_cast<std::ptrdiff_t>(first) * plan.outW;
        uint32_t* d = out + static_cast<std::ptrdiff_t>(oy) * pitch;
        const uint16_t* w = down.weights.data() + down.at[oy];
        if (count == 1) {
            std::memcpy(d, r0, sizeof(uint32_t) * static_cast<size_t>(plan.outW));
        } else if (count == 2) {
            BlendRows(r0, r0 + plan.outW, w[0], w[1], d, plan.outW);
        } else {
            for (int x = 0; x < plan.outW; ++x)
                d[x] = Mix(r0 + x, plan.outW, w, count);
        }
    }
    return written;
}
