// Rough spectral measures for checking what rendered speech sounds like:
// band energies, a smoothed spectrum with its peaks, and short-time levels.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tralmek::test {

// In-place radix-2 FFT of a power-of-two length.
inline void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * std::numbers::pi / double(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t j = 0; j < len / 2; ++j) {
                const auto u = a[i + j];
                const auto v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Magnitude-squared spectrum (bins of rate / size Hz) of `size` samples from
// `start`, Hann-windowed, averaged over hops of size / 2 up to `end`.
inline std::vector<double> power_spectrum(const std::vector<double>& x, std::size_t start,
                                          std::size_t end, std::size_t size = 1024) {
    std::vector<double> acc(size / 2, 0.0);
    int frames = 0;
    std::vector<std::complex<double>> buf(size);
    for (std::size_t at = start; at + size <= std::min(end, x.size()); at += size / 2) {
        for (std::size_t n = 0; n < size; ++n) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(n) / double(size));
            buf[n] = x[at + n] * w;
        }
        fft(buf);
        for (std::size_t k = 0; k < size / 2; ++k) acc[k] += std::norm(buf[k]);
        ++frames;
    }
    if (frames > 0)
        for (double& v : acc) v /= frames;
    return acc;
}

inline double band_energy(const std::vector<double>& spectrum, double rate, double lo, double hi) {
    const double bin = rate / (2.0 * double(spectrum.size()));
    double sum = 0.0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double f = double(k) * bin;
        if (f >= lo && f < hi) sum += spectrum[k];
    }
    return sum;
}

// Power-weighted mean frequency between lo and hi.
inline double centroid(const std::vector<double>& spectrum, double rate, double lo, double hi) {
    const double bin = rate / (2.0 * double(spectrum.size()));
    double sum = 0.0, weighted = 0.0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double f = double(k) * bin;
        if (f < lo || f >= hi) continue;
        sum += spectrum[k];
        weighted += spectrum[k] * f;
    }
    return sum > 0.0 ? weighted / sum : 0.0;
}

// RMS of consecutive frames of `frame` samples.
inline std::vector<double> frame_rms(const std::vector<double>& x, std::size_t start, std::size_t end,
                                     std::size_t frame) {
    std::vector<double> out;
    for (std::size_t at = start; at + frame <= std::min(end, x.size()); at += frame) {
        double s = 0.0;
        for (std::size_t n = 0; n < frame; ++n) s += x[at + n] * x[at + n];
        out.push_back(std::sqrt(s / double(frame)));
    }
    return out;
}

template <typename T>
std::vector<double> to_double(const T& samples) {
    return std::vector<double>(samples.begin(), samples.end());
}


// Formant frequencies estimated by linear prediction: the local maxima,
// between lo and hi Hz, of the all-pole envelope fitted (order `order`) to
// the pre-emphasised, Hann-windowed samples [start, end).
inline std::vector<double> lpc_formants(const std::vector<double>& x, std::size_t start,
                                        std::size_t end, double rate, int order = 20,
                                        double lo = 150.0, double hi = 3800.0) {
    end = std::min(end, x.size());
    if (end <= start + std::size_t(order) + 1) return {};
    const std::size_t n = end - start;
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double prev = start + i > 0 ? x[start + i - 1] : 0.0;
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n - 1));
        y[i] = (x[start + i] - 0.97 * prev) * w;
    }
    std::vector<double> r(std::size_t(order) + 1, 0.0);
    for (int k = 0; k <= order; ++k)
        for (std::size_t i = std::size_t(k); i < n; ++i) r[std::size_t(k)] += y[i] * y[i - std::size_t(k)];
    if (r[0] <= 0.0) return {};
    // Levinson-Durbin.
    std::vector<double> a(std::size_t(order) + 1, 0.0), tmp;
    a[0] = 1.0;
    double err = r[0];
    for (int i = 1; i <= order; ++i) {
        double acc = r[std::size_t(i)];
        for (int j = 1; j < i; ++j) acc += a[std::size_t(j)] * r[std::size_t(i - j)];
        const double k = -acc / err;
        tmp = a;
        for (int j = 1; j < i; ++j) a[std::size_t(j)] = tmp[std::size_t(j)] + k * tmp[std::size_t(i - j)];
        a[std::size_t(i)] = k;
        err *= 1.0 - k * k;
        if (err <= 0.0) break;
    }
    auto envelope = [&](double f) {
        std::complex<double> sum = 0.0;
        for (int j = 0; j <= order; ++j)
            sum += a[std::size_t(j)] * std::polar(1.0, -2.0 * std::numbers::pi * f * j / rate);
        return 1.0 / std::norm(sum);
    };
    std::vector<double> peaks;
    const double step = 5.0;
    double before = envelope(lo - step), here = envelope(lo);
    for (double f = lo; f < hi; f += step) {
        const double after = envelope(f + step);
        if (here > before && here >= after) peaks.push_back(f);
        before = here;
        here = after;
    }
    return peaks;
}


// F0 of samples [start, start + length) by normalised autocorrelation over
// 50 ... 600 Hz; of lags nearly as good as the best, the shortest wins, so
// that a multiple of the period is not taken for the period.
inline double autocorrelation_f0(const std::vector<double>& x, std::size_t start, std::size_t length,
                                 double rate) {
    const auto lo = static_cast<std::size_t>(rate / 600.0);
    const auto hi = static_cast<std::size_t>(rate / 50.0);
    if (start + length + hi > x.size()) return 0.0;
    std::vector<double> ncc(hi + 1, 0.0);
    double best = 0.0;
    for (std::size_t lag = lo; lag <= hi; ++lag) {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (std::size_t i = start; i < start + length; ++i) {
            ab += x[i] * x[i + lag];
            aa += x[i] * x[i];
            bb += x[i + lag] * x[i + lag];
        }
        ncc[lag] = aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
        best = std::max(best, ncc[lag]);
    }
    if (best <= 0.0) return 0.0;
    for (std::size_t lag = lo + 1; lag < hi; ++lag) {
        if (ncc[lag] >= 0.9 * best && ncc[lag] >= ncc[lag - 1] && ncc[lag] >= ncc[lag + 1]) {
            // Refine between samples with a parabola through the peak.
            const double a = ncc[lag - 1], b = ncc[lag], c = ncc[lag + 1];
            const double den = a - 2.0 * b + c;
            const double shift = den != 0.0 ? 0.5 * (a - c) / den : 0.0;
            return rate / (double(lag) + shift);
        }
    }
    return 0.0;
}

}  // namespace tralmek::test
