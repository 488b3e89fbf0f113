// Sound synthesis: tones, filtered noise, envelopes, seamless loops, and a 16-bit WAV writer.
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mathx.h"

namespace pl::art {

namespace {

// Synthesizes the sounds as mono float samples and writes them as WAV files. SynthSound picks a
// recipe from the role and keywords; the recipe allocates a silent buffer, mixes layers into it
// with the helpers, and then scales it to a chosen peak. One-shot sounds mostly get short edge
// fades, while loops are rendered longer than needed and folded by Seamless. SoundName makes the
// same choice from the same tables, so the two must be changed together. Recipes that use noise
// seed a local Rng with a constant.
constexpr double kSr = kSampleRate;

using Buffer = std::vector<float>;

// The length is fixed here: the mixing helpers stop at the end of the buffer and don't grow it, so
// a recipe must reserve room for its longest tail. Fractions of a sample are dropped.
Buffer Silence(double seconds) { return Buffer(size_t(seconds * kSr), 0.0f); }

// Spreads the uniform draw from 0..1 over -1..1, so the noise is centred on zero.
double Noise(Rng& r) { return r.Uniform() * 2.0 - 1.0; }

// One-pole low-pass coefficient for a cut-off frequency.
double OnePole(double fc) { return 1.0 - Exp(-kTau * fc / kSr); }

// RBJ band-pass biquad (constant peak gain).
struct BandPass {
  // There is no b1 because that coefficient is zero in this filter. The x and y fields hold the
  // last two inputs and outputs, so each independent signal needs its own instance.
  double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(double fc, double q) {
    // Dividing the coefficients by a0 up front saves that division for every sample. A larger q
    // makes alpha smaller and the band narrower; q must not be zero.
    const double w = kTau * fc / kSr, alpha = Sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * Cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double operator()(double x) {
    // The output is computed before the history moves on. Shifting x1 or y1 first would feed the
    // filter the wrong delays.
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Adds a tone with harmonics, a soft attack and an exponential decay, starting at `start` seconds.
void Tone(Buffer& b, double start, double freq, double amp, double decay, double attack = 0.004,
          std::initializer_list<double> harmonics = {1.0, 0.3, 0.1}, double length = 0) {
  const size_t i0 = size_t(start * kSr);
  // Without a length the tone runs for seven decay times plus the attack, by which point the
  // envelope is below a thousandth. With decay 0.12 and attack 0.004 that is 0.844 s.
  const size_t n = length > 0 ? size_t(length * kSr) : size_t((decay * 7 + attack) * kSr);
  // Per-sample factor that brings the envelope down to about 37 % after `decay` seconds.
  // Multiplying by it each step avoids an exponential per sample.
  const double k = Exp(-1.0 / (decay * kSr));
  double env = 1.0;
  for (size_t i = 0; i < n && i0 + i < b.size(); ++i) {
    const double t = i / kSr;
    // Linear rise from zero that keeps the start from clicking. Attack divides here, so it must be
    // above zero.
    const double a = std::min(1.0, t / attack);
    double v = 0;
    int h = 1;
    // The position in the list is the multiple of the base frequency: {1.0, 0.0, 0.3} sounds the
    // first and third harmonics and leaves out the second.
    for (double w : harmonics) v += w * Sin(kTau * freq * h++ * t);
    // Added rather than assigned, so tones can overlap each other and whatever is already in the
    // buffer.
    b[i0 + i] += float(amp * a * env * v);
    env *= k;
  }
}

// A pitch sweep from f0 to f1 with an exponential decay.
void Sweep(Buffer& b, double start, double f0, double f1, double dur, double amp, double decay) {
  const size_t i0 = size_t(start * kSr), n = size_t(dur * kSr);
  double phase = 0, env = 1.0;
  const double k = Exp(-1.0 / (decay * kSr));
  for (size_t i = 0; i < n && i0 + i < b.size(); ++i) {
    const double u = double(i) / n;
    // The phase is summed step by step because the frequency changes. Computing it as frequency
    // times time would bend the sweep away from f0 and f1.
    phase += kTau * Lerp(f0, f1, u) / kSr;
    // A 3 ms rise and a 4 ms fall keep both ends from clicking, even when the decay hasn't yet
    // faded the sound.
    const double a = std::min(1.0, i / (0.003 * kSr)) * std::min(1.0, (n - i) / (0.004 * kSr));
    b[i0 + i] += float(amp * a * env * Sin(phase));
    env *= k;
  }
}

// A burst of band-passed noise.
void Burst(Buffer& b, Rng& r, double start, double dur, double fc, double q, double amp, double decay) {
  // A new filter for each burst, so no ringing carries over from an earlier one.
  BandPass bp(fc, q);
  const size_t i0 = size_t(start * kSr), n = size_t(dur * kSr);
  double env = 1.0;
  const double k = Exp(-1.0 / (decay * kSr));
  for (size_t i = 0; i < n && i0 + i < b.size(); ++i) {
    b[i0 + i] += float(amp * env * bp(Noise(r)));
    env *= k;
  }
}

void Normalize(Buffer& b, double peak) {
  // The tiny starting value keeps a silent buffer from dividing by zero; its samples stay zero.
  // Otherwise a loudest sample of 2.0 with peak 0.7 scales everything by 0.35.
  double m = 1e-9;
  for (float v : b) m = std::max(m, double(std::fabs(v)));
  for (float& v : b) v = float(v * peak / m);
}

// Linear ramps that bring the very first and very last sample to zero when their times are above
// zero. The bounds checks keep a ramp longer than the buffer inside it.
void FadeEdges(Buffer& b, double in, double out) {
  const size_t ni = size_t(in * kSr), no = size_t(out * kSr);
  for (size_t i = 0; i < ni && i < b.size(); ++i) b[i] *= float(double(i) / ni);
  for (size_t i = 0; i < no && i < b.size(); ++i) b[b.size() - 1 - i] *= float(double(i) / no);
}

// Folds the tail rendered past the loop length into the head, so the loop joins without a seam.
Buffer Seamless(const Buffer& b, double loop, double overlap) {
  // The input must hold at least `loop` seconds, and the overlap must not exceed the loop because
  // the blend writes into its head.
  const size_t L = size_t(loop * kSr), X = size_t(overlap * kSr);
  Buffer out(b.begin(), b.begin() + L);
  for (size_t i = 0; i < X && L + i < b.size(); ++i) {
    const double u = double(i) / X;
    // At i = 0 the output is exactly b[L], the sample that follows the loop's last one, so the
    // wrap continues the rendered sound. Sine and cosine weights keep the power of unrelated noise
    // steady across the blend, where linear weights would dip in the middle.
    out[i] = float(b[i] * Sin(u * kPi / 2) + b[L + i] * Cos(u * kPi / 2));
  }
  return out;
}

// A gull's cry: a falling, harsh "kyaa".
void GullCry(Buffer& b, Rng& r, double start, double pitch, double amp) {
  const size_t i0 = size_t(start * kSr), n = size_t(0.32 * kSr);
  double phase = 0;
  BandPass formant(pitch * 1.4, 2.0);
  for (size_t i = 0; i < n && i0 + i < b.size(); ++i) {
    const double u = double(i) / n, t = i / kSr;
    // The pitch falls from 1.25 to 0.8 times the base over the cry, with a 2 % wobble at 28 Hz for
    // roughness.
    const double f = pitch * (1.25 - 0.45 * u) * (1 + 0.02 * Sin(kTau * 28 * t));
    phase += kTau * f / kSr;
    double v = 0;
    // Harmonics weighted 1/h give a sawtooth-like, buzzy voice. The filter then stresses the
    // region at 1.4 times the pitch.
    for (int h = 1; h <= 5; ++h) v += Sin(phase * h) / h;
    const double env = std::min(1.0, t / 0.02) * (1 - u) * (1 - u);
    b[i0 + i] += float(amp * env * (0.5 * v + 1.5 * formant(v) + 0.05 * Noise(r)));
  }
}

// Many voices far away: formant-filtered noise with a syllable rhythm.
void Babble(Buffer& b, Rng& r, double amp) {
  for (int v = 0; v < 6; ++v) {
    BandPass f1(r.Range(450, 800), 2.5), f2(r.Range(1100, 1900), 3.0);
    // Each voice gets its own syllable rate and phase, so the six don't pulse together.
    const double rate = r.Range(3.0, 5.5), ph = r.Uniform();
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = i / kSr;
      // Multiplying by a second, slower wave makes the rhythm uneven. The result stays between 0
      // and 1, so a voice fades out but is never inverted.
      const double syl = 0.5 + 0.5 * Sin(kTau * (t * rate + ph)) * Sin(kTau * (t * rate * 0.37 + ph * 2));
      const double n = Noise(r);
      b[i] += float(amp * syl * (f1(n) + 0.6 * f2(n)));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Interface sounds

Buffer Notification() {
  Buffer b = Silence(0.9);
  // Two notes, G5 and then C6 0.11 s later, overlap because the first is still decaying. The quiet
  // 2093 Hz tone doubles the second note an octave up.
  Tone(b, 0.0, 783.99, 0.5, 0.12, 0.004, {1.0, 0.25, 0.08});
  Tone(b, 0.11, 1046.5, 0.55, 0.18, 0.004, {1.0, 0.25, 0.08});
  Tone(b, 0.11, 2093.0, 0.06, 0.08);
  Normalize(b, 0.7);
  FadeEdges(b, 0.001, 0.05);
  return b;
}

Buffer ChatPop() {
  Buffer b = Silence(0.14);
  // The falling sweep makes the pop; the 1600 Hz tone decays within hundredths of a second and
  // only sharpens its start.
  Sweep(b, 0.0, 1100, 420, 0.09, 0.7, 0.035);
  Tone(b, 0.0, 1600, 0.08, 0.01);
  Normalize(b, 0.55);
  FadeEdges(b, 0.0005, 0.02);
  return b;
}

Buffer AnswerClick() {
  Buffer b = Silence(0.07);
  Rng r(0xC11C);
  // A 3 ms noise burst supplies the click, and the two short tones an octave apart give it some
  // body.
  Burst(b, r, 0.0, 0.02, 3200, 1.2, 1.0, 0.003);
  Tone(b, 0.0, 1900, 0.35, 0.012, 0.0005, {1.0});
  Tone(b, 0.0, 950, 0.2, 0.015, 0.0005, {1.0});
  Normalize(b, 0.5);
  FadeEdges(b, 0.0003, 0.01);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Loops

Buffer RainLoop(double loop) {
  const double extra = 0.5;
  // The extra half second is raw material for Seamless, not part of the returned length.
  Buffer b = Silence(loop + extra);
  Rng r(0x4A1E);
  const double lp = OnePole(4500), hp = OnePole(400);
  double y = 0, low = 0;
  for (float& v : b) {
    y += lp * (Noise(r) - y);
    // `low` follows the already smoothed noise, and subtracting it leaves roughly the band from
    // 400 to 4500 Hz: hiss without rumble.
    low += hp * (y - low);
    v = float((y - low) * 0.8);
  }
  // Fourteen drops per second of loop, 56 for a 4 s loop. Their start times reach into the extra
  // tail, so the part blended into the head has drops too.
  for (int i = 0; i < int(loop * 14); ++i)
    Tone(b, r.Range(0, loop + extra - 0.05), r.Range(2500, 5000), r.Range(0.02, 0.06), 0.006, 0.0005, {1.0});
  // No FadeEdges here or in the other loops: a fade would be heard as a gap at each repeat.
  b = Seamless(b, loop, extra);
  Normalize(b, 0.45);
  return b;
}

Buffer OceanLoop(double loop) {
  const double extra = 0.8;
  Buffer b = Silence(loop + extra);
  Rng r(0x0CEA);
  const double lp = OnePole(700), lp2 = OnePole(3000);
  double y = 0, y2 = 0;
  const int swells = 2;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = i / kSr;
    // A whole number of swells per loop puts time loop + x at the same point of a swell as x, so
    // the blended tail and head rise together. With a 6 s loop each swell lasts 3 s.
    const double ph = Fract(t * swells / loop);
    // The crest runs 0.08 of a swell behind the rise, 0.24 s in a 6 s loop, so the hiss of foam
    // follows the body of the wave.
    const double rise = 0.5 - 0.5 * Cos(kTau * ph), crest = 0.5 - 0.5 * Cos(kTau * Fract(ph - 0.08));
    const double swell = 0.25 + 0.75 * rise * rise;
    // The fourth power narrows the hiss to a short stretch around the crest.
    const double hiss = crest * crest * crest * crest;
    const double n = Noise(r);
    y += lp * (n - y);
    y2 += lp2 * (n - y2);
    // `y` is the deep rumble and `y2 - y` the brighter band above it, so swell and hiss each shape
    // their own part of the sound.
    b[i] = float(y * swell * 2.2 + (y2 - y) * hiss * 0.5);
  }
  b = Seamless(b, loop, extra);
  Normalize(b, 0.5);
  return b;
}

Buffer WindLoop(double loop, bool ticks) {
  const double extra = 0.8;
  Buffer b = Silence(loop + extra);
  Rng r(0x3141);
  double y = 0, z = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = i / kSr;
    // Two and three whole cycles per loop make the gust pattern repeat with the loop; the product
    // keeps the gusts uneven.
    const double gust = 0.5 + 0.5 * Sin(kTau * (t / loop * 2 + 0.1)) * Sin(kTau * (t / loop * 3));
    // Holds a filter coefficient, not a frequency. The cut-off moves between 300 and 800 Hz with
    // the gust, so stronger wind also sounds brighter.
    const double fc = OnePole(300 + 500 * gust);
    y += fc * (Noise(r) - y);
    z += OnePole(150) * (y - z);
    b[i] = float((y - z) * (0.4 + gust));
  }
  if (ticks) {
    // Levels the wind first, so the ticks added at 0.25 have a fixed loudness against it.
    Normalize(b, 0.4);
    // Seven ticks a second starting at zero. In a 6 s loop tick 42 falls exactly on the loop
    // point, so ticks in the tail land on those in the head.
    for (int i = 0; i < int((loop + extra) * 7); ++i) Burst(b, r, i / 7.0, 0.012, 4200, 3.0, 0.25, 0.002);
  }
  b = Seamless(b, loop, extra);
  Normalize(b, 0.45);
  return b;
}

Buffer FireLoop(double loop) {
  const double extra = 0.4;
  Buffer b = Silence(loop + extra);
  Rng r(0xF12E);
  double y = 0;
  for (float& v : b) {
    y += OnePole(250) * (Noise(r) - y);
    v = float(y * 1.5);
  }
  // Short crackles at random times, 25 per second of loop, over the low rumble made above.
  // Subtracting 0.02 lets a 15 ms crackle finish inside the buffer.
  for (int i = 0; i < int(loop * 25); ++i)
    Burst(b, r, r.Range(0, loop + extra - 0.02), 0.015, r.Range(1500, 4000), 2.0, r.Range(0.1, 0.5), 0.002);
  b = Seamless(b, loop, extra);
  Normalize(b, 0.5);
  return b;
}

// Soft chords (I - vi - IV - V), optionally with a beat and a crowd.
Buffer MusicLoop(double loop, bool beat, bool crowd, bool birds) {
  const double extra = 0.8;
  Buffer b = Silence(loop + extra);
  static const double kChords[4][4] = {{261.63, 329.63, 392.0, 523.25},
                                       {220.0, 261.63, 329.63, 440.0},
                                       {174.61, 220.0, 261.63, 349.23},
                                       {196.0, 246.94, 293.66, 392.0}};
  // Four chords share the loop evenly, 1 s each in a 4 s loop.
  const double slot = loop / 4;
  // Runs past the fourth chord so the first returns in the tail, where Seamless blends it into the
  // opening. In a 4 s loop chord 4 starts at 4.0 s and is played, and the start of chord 5 at 5.0
  // s lies beyond the 4.8 s buffer.
  for (int s = 0; s < 6; ++s) {
    const double start = s * slot;
    if (start >= loop + extra) break;
    const double* ch = kChords[s % 4];
    for (int n = 0; n < 4; ++n)
      Tone(b, start, ch[n], 0.18, 0.9, 0.12, {1.0, 0.35, 0.15, 0.06}, std::min(slot + 0.9, loop + extra - start));
    // The chord's lowest note an octave down serves as bass. Its length runs past the slot, so the
    // harmony doesn't drop out between chords.
    Tone(b, start, kChords[s % 4][0] / 2, 0.25, 1.2, 0.05, {1.0, 0.2}, std::min(slot + 0.8, loop + extra - start));
  }
  Rng r(0x3051C);
  if (beat) {
    const int steps = 16;
    // Four steps more than the bar needs, so the beat goes on through the tail that is blended
    // into the head.
    for (int i = 0; i < steps + 4; ++i) {
      const double t = i * loop / steps;
      if (t >= loop + extra) break;
      // Low thumps fall on steps 0, 4, 8 and 12, noise hits halfway between them, and a bright
      // tick half a step after every step. In a 4 s loop a step is 0.25 s.
      if (i % 4 == 0) Sweep(b, t, 130, 45, 0.18, 0.9, 0.08);
      if (i % 4 == 2) Burst(b, r, t, 0.12, 1800, 0.8, 0.5, 0.04);
      Burst(b, r, t + loop / steps / 2, 0.04, 8000, 1.5, 0.25, 0.01);
    }
  }
  if (crowd) {
    double y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      y += OnePole(900) * (Noise(r) - y);
      b[i] += float(y * 0.35);
    }
  }
  if (birds)
    for (int i = 0; i < int(loop * 1.5); ++i) {
      const double t = r.Range(0, loop);
      const double f = r.Range(2800, 4200);
      for (int k = 0; k < r.Int(2, 4); ++k) Sweep(b, t + k * 0.09, f, f * 1.35, 0.06, 0.12, 0.05);
    }
  b = Seamless(b, loop, extra);
  Normalize(b, 0.55);
  return b;
}

Buffer CafeLoop(double loop) {
  const double extra = 0.6;
  Buffer b = Silence(loop + extra);
  Rng r(0xCAFE);
  BandPass bp(600, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = i / kSr;
    // The murmur's level moves between 0.2 and 1.0, so it never falls silent.
    const double mod = 0.6 + 0.4 * Sin(kTau * (t * 3.1 / loop * 4)) * Sin(kTau * t * 1.7);
    b[i] = float(bp(Noise(r)) * mod);
  }
  // Sparse high clinks, four in a 5 s loop. The zero skips the second harmonic and leaves a thin,
  // glassy tone.
  for (int i = 0; i < int(loop * 0.8); ++i) Tone(b, r.Range(0, loop), r.Range(3000, 4200), 0.05, 0.08, 0.001, {1.0, 0.0, 0.3});
  b = Seamless(b, loop, extra);
  Normalize(b, 0.4);
  return b;
}

Buffer HarbourLoop(double loop) {
  const double extra = 0.6;
  Buffer b = Silence(loop + extra);
  Rng r(0x4A2B);
  // Small waves lapping: short swells of low noise, several per loop.
  double y = 0;
  const int laps = 5;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = i / kSr, ph = Fract(t * laps / loop);
    // The sound of a lap fills the first 30 % of each cycle and rests for the remainder: with five
    // laps in 6 s, 0.36 s out of 1.2 s. Squaring it below softens both ends.
    const double lap = ph < 0.3 ? Sin(kPi * ph / 0.3) : 0.0;
    y += OnePole(500) * (Noise(r) - y);
    b[i] = float(y * (0.3 + 1.4 * lap * lap));
  }
  Babble(b, r, 0.05);
  for (int i = 0; i < 2; ++i) GullCry(b, r, r.Range(0.5, loop - 0.5), r.Range(1400, 1700), 0.08);
  b = Seamless(b, loop, extra);
  Normalize(b, 0.45);
  return b;
}

// An accordion waltz: bass on one, chord on two and three, a simple tune on top.
Buffer FolkLoop(bool crowd, bool gentle) {
  // The tempo sets the loop length: eight bars last 12 s when gentle and 9.12 s otherwise.
  const double beat = gentle ? 0.5 : 0.38, bar = beat * 3;
  const int bars = 8;
  const double loop = bar * bars, extra = 0.8;
  Buffer b = Silence(loop + extra);
  static const double kRoots[] = {196.0, 261.63, 196.0, 293.66, 196.0, 261.63, 293.66, 196.0};  // G C G D G C D G
  static const int kThird[] = {4, 4, 4, 4, 4, 4, 4, 4};
  static const int kTune[] = {7, 9, 11, 12, 11, 9, 7, 4, 7, 7, 9, 11, 14, 12, 11, 9, 7, 9, 11, 12, 11, 9, 7, 7};
  // Raises a frequency by s semitones, multiplying by the twelfth root of two each time: 196 Hz
  // raised by 7 gives about 293.7 Hz.
  auto semis = [](double f, int s) {
    double m = 1.0;
    for (int i = 0; i < s; ++i) m *= 1.0594630943592953;
    return f * m;
  };
  const std::initializer_list<double> reed = {1.0, 0.6, 0.45, 0.3, 0.2, 0.12};
  // The ninth bar is the first one again, played into the tail so the blend meets the same music
  // at the head.
  for (int k = 0; k < bars + 1; ++k) {
    const double t0 = k * bar;
    if (t0 >= loop + extra) break;
    const double root = kRoots[k % bars];
    Tone(b, t0, root / 2, 0.35, 0.25, 0.01, {1.0, 0.5, 0.2}, beat * 0.9);
    // Beats two and three carry the root, major third and fifth. Notes are cut to a part of the
    // beat, so the chords stay detached.
    for (int j = 1; j < 3; ++j)
      for (int s : {0, kThird[k % bars], 7}) Tone(b, t0 + j * beat, semis(root, s), 0.1, 0.3, 0.01, reed, beat * 0.7);
    for (int n = 0; n < 3; ++n) {
      // The tune has three notes for each of the eight bars. The value 7 stands for 392 Hz, so 12
      // lies five semitones higher, at about 523 Hz.
      const int note = kTune[(k % bars) * 3 + n];
      Tone(b, t0 + n * beat, semis(392.0, note - 7), 0.22, 0.4, 0.02, reed, beat * 0.95);
    }
  }
  Rng r(0xF01C);
  if (crowd) Babble(b, r, 0.035);
  b = Seamless(b, loop, extra);
  Normalize(b, 0.5);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Effects

Buffer Thunder() {
  Buffer b = Silence(3.2);
  Rng r(0x7D);
  double y = 0, y2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = i / kSr;
    // This envelope shapes only the deep rumble: a 50 ms rise, a slow decay and a 3.3 Hz flutter.
    // The brighter layer below starts at full level and decays in 0.12 s, which gives the first
    // crack.
    const double env = std::min(1.0, t / 0.05) * Exp(-t / 0.9) * (0.7 + 0.3 * Sin(kTau * 3.3 * t));
    y += OnePole(120) * (Noise(r) - y);
    y2 += OnePole(900) * (Noise(r) - y2);
    b[i] = float(y * env * 3.0 + y2 * Exp(-t / 0.12) * 0.6);
  }
  Normalize(b, 0.85);
  FadeEdges(b, 0.005, 0.3);
  return b;
}

Buffer Bell() {
  Buffer b = Silence(2.0);
  const double f = 880;
  // Each row is frequency ratio, level and decay. The uneven ratios make it sound like metal
  // rather than a string, and the row at half the frequency rings longest.
  const double partials[][3] = {{1.0, 1.0, 0.6}, {2.76, 0.5, 0.35}, {5.4, 0.25, 0.2}, {8.93, 0.12, 0.1}, {0.5, 0.3, 0.8}};
  for (const auto& p : partials) Tone(b, 0, f * p[0], p[1], p[2], 0.002, {1.0});
  Normalize(b, 0.7);
  FadeEdges(b, 0.001, 0.2);
  return b;
}

Buffer Splash() {
  Buffer b = Silence(1.0);
  Rng r(0x5B1A);
  Burst(b, r, 0.0, 0.6, 1800, 0.7, 1.0, 0.12);
  Burst(b, r, 0.0, 0.3, 600, 0.9, 0.6, 0.08);
  // Ten short rising sweeps, scattered after the impact, sound like drops and bubbles.
  for (int i = 0; i < 10; ++i) {
    const double f = r.Range(500, 1400);
    Sweep(b, r.Range(0.05, 0.6), f, f * 1.8, 0.05, 0.15, 0.03);
  }
  Normalize(b, 0.7);
  FadeEdges(b, 0.001, 0.1);
  return b;
}

Buffer Applause() {
  Buffer b = Silence(3.0);
  Rng r(0xA99);
  for (int i = 0; i < 160; ++i) {
    const double t = r.Range(0, 2.8);
    // Claps swell over the first 0.3 s and start to thin out at 1.7 s. The last possible start,
    // 2.8 s, still gives a small positive level.
    const double env = std::min(1.0, t / 0.3) * std::min(1.0, (2.9 - t) / 1.2);
    Burst(b, r, t, 0.03, r.Range(900, 2400), 1.0, env * r.Range(0.4, 1.0), 0.006);
  }
  double y = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = i / kSr;
    // A bed of smoothed noise under the separate claps fills the gaps between them, so the crowd
    // seems larger than 160 claps.
    y += OnePole(1200) * (Noise(r) - y);
    b[i] += float(y * 0.3 * std::min(1.0, t / 0.3) * std::min(1.0, (3.0 - t) / 1.2));
  }
  Normalize(b, 0.7);
  FadeEdges(b, 0.01, 0.4);
  return b;
}

Buffer Whistle() {
  Buffer b = Silence(1.0);
  const size_t n = size_t(0.8 * kSr);
  double phase = 0;
  Rng r(0x3157);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kSr;
    // A rising then falling two-part whistle.
    const double f = t < 0.32 ? Lerp(1400, 2600, SmoothStep(0, 0.32, t)) : Lerp(2400, 1300, SmoothStep(0.4, 0.8, t));
    // Mutes the output between the two parts while the phase keeps running.
    const double gap = (t > 0.32 && t < 0.4) ? 0.0 : 1.0;
    phase += kTau * (f + 12 * Sin(kTau * 6 * t)) / kSr;
    b[i] = float((Sin(phase) + 0.03 * Noise(r)) * gap * std::min(1.0, t / 0.02));
  }
  Normalize(b, 0.55);
  FadeEdges(b, 0.005, 0.2);
  return b;
}

Buffer Knock() {
  Buffer b = Silence(0.9);
  Rng r(0x4E0C);
  for (int i = 0; i < 3; ++i) {
    Sweep(b, 0.22 * i, 220, 120, 0.1, 0.8, 0.03);
    Burst(b, r, 0.22 * i, 0.03, 900, 1.0, 0.5, 0.008);
  }
  Normalize(b, 0.7);
  return b;
}

Buffer Ring() {
  Buffer b = Silence(1.6);
  // Two pitches alternate every 0.05 s, and the same length cuts each tone so that they don't
  // overlap. Twelve of them last 0.6 s, which leaves 0.2 s of silence before the second ring.
  for (int i = 0; i < 12; ++i) Tone(b, i * 0.05, i % 2 ? 1320 : 1760, 0.3, 0.03, 0.002, {1.0, 0.2}, 0.05);
  for (int i = 0; i < 12; ++i) Tone(b, 0.8 + i * 0.05, i % 2 ? 1320 : 1760, 0.3, 0.03, 0.002, {1.0, 0.2}, 0.05);
  Normalize(b, 0.6);
  return b;
}

Buffer Shutter() {
  Buffer b = Silence(0.25);
  Rng r(0x5407);
  Burst(b, r, 0.0, 0.03, 4000, 1.0, 1.0, 0.005);
  Burst(b, r, 0.08, 0.04, 2500, 1.0, 0.8, 0.008);
  Normalize(b, 0.6);
  return b;
}

Buffer Heartbeat() {
  Buffer b = Silence(1.1);
  // Two beats half a second apart, each a pair of thuds 0.18 s apart with the second lower and
  // softer.
  for (int i = 0; i < 2; ++i) {
    Sweep(b, i * 0.5, 90, 50, 0.12, 1.0, 0.05);
    Sweep(b, i * 0.5 + 0.18, 80, 45, 0.1, 0.7, 0.04);
  }
  Normalize(b, 0.8);
  return b;
}

Buffer Chirps() {
  Buffer b = Silence(1.2);
  Rng r(0xB12D);
  for (int i = 0; i < 6; ++i) {
    const double f = r.Range(2600, 3800);
    Sweep(b, 0.12 * i + r.Range(0, 0.04), f, f * 1.4, 0.07, 0.5, 0.05);
  }
  Normalize(b, 0.5);
  return b;
}

Buffer Boom() {
  Buffer b = Silence(2.0);
  Rng r(0xB00E);
  Sweep(b, 0.0, 110, 35, 0.8, 1.0, 0.3);
  // Crackles begin 0.2 s after the deep thump and are spread over the next 1.2 s.
  for (int i = 0; i < 40; ++i) Burst(b, r, 0.2 + r.Range(0, 1.2), 0.02, r.Range(2000, 6000), 2.0, 0.3, 0.004);
  Normalize(b, 0.8);
  FadeEdges(b, 0.002, 0.3);
  return b;
}

Buffer Pop() {
  Buffer b = Silence(0.2);
  Sweep(b, 0, 600, 1400, 0.05, 0.8, 0.03);
  Normalize(b, 0.6);
  return b;
}

Buffer Sparkle() {
  Buffer b = Silence(1.4);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
  for (int i = 0; i < 5; ++i) Tone(b, i * 0.08, notes[i], 0.4, 0.25, 0.003, {1.0, 0.2});
  Normalize(b, 0.6);
  FadeEdges(b, 0.001, 0.2);
  return b;
}

Buffer Steps() {
  Buffer b = Silence(1.6);
  Rng r(0x57E9);
  for (int i = 0; i < 4; ++i) {
    Burst(b, r, i * 0.38, 0.08, 400, 0.8, 1.0, 0.025);
    Sweep(b, i * 0.38, 120, 70, 0.06, 0.5, 0.03);
  }
  Normalize(b, 0.6);
  return b;
}

Buffer SoftChime() {
  Buffer b = Silence(1.0);
  Tone(b, 0.0, 1046.5, 0.5, 0.2, 0.003, {1.0, 0.2});
  Tone(b, 0.09, 1568.0, 0.45, 0.25, 0.003, {1.0, 0.2});
  Normalize(b, 0.6);
  FadeEdges(b, 0.001, 0.1);
  return b;
}

Buffer Gulls(int calls) {
  // The buffer must outlast the latest cry: 1.9 s plus 0.32 s fits into 2.4 s, and the single call
  // with its answer ends at 0.67 s.
  Buffer b = Silence(calls > 1 ? 2.4 : 0.9);
  Rng r(0x6011);
  for (int i = 0; i < calls; ++i) {
    const double t = calls > 1 ? r.Range(0, 1.9) : 0.05 + 0.28 * i;
    const double pitch = r.Range(1300, 1800);
    GullCry(b, r, t, pitch, r.Range(0.5, 1.0));
    // A lone gull answers itself 0.3 s later, slightly lower, so that one call doesn't sound cut
    // short.
    if (calls == 1) GullCry(b, r, t + 0.3, pitch * 0.95, 0.8);
  }
  Normalize(b, 0.6);
  FadeEdges(b, 0.002, 0.1);
  return b;
}

Buffer Seagull() { return Gulls(1); }
Buffer SeveralGulls() { return Gulls(6); }

Buffer BellStrokes(int strokes, double f, double gap) {
  // Leaves 1.6 s after the last gap for the ringing: two strokes 0.5 s apart give 2.6 s.
  Buffer b = Silence(gap * strokes + 1.6);
  const double partials[][3] = {{1.0, 1.0, 0.5}, {2.76, 0.5, 0.3}, {5.4, 0.25, 0.15}, {8.93, 0.12, 0.08}, {0.5, 0.25, 0.7}};
  for (int s = 0; s < strokes; ++s)
    for (const auto& p : partials) Tone(b, s * gap, f * p[0], p[1], p[2], 0.002, {1.0});
  Normalize(b, 0.7);
  FadeEdges(b, 0.001, 0.2);
  return b;
}

Buffer ShipBell() { return BellStrokes(2, 740, 0.5); }
Buffer HandBell() { return BellStrokes(7, 1180, 0.12); }

Buffer BikeBell() {
  Buffer b = Silence(1.1);
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) {
      // Two rings of two strikes each, at 0, 0.07, 0.32 and 0.39 s.
      const double t = i * 0.32 + k * 0.07;
      Tone(b, t, 2650, 0.6, 0.12, 0.001, {1.0});
      Tone(b, t, 3710, 0.35, 0.08, 0.001, {1.0});
      Tone(b, t, 5300, 0.15, 0.05, 0.001, {1.0});
    }
  Normalize(b, 0.6);
  FadeEdges(b, 0.001, 0.1);
  return b;
}

// A voiced "ha" through two formants, repeated and falling.
Buffer Laugh() {
  Buffer b = Silence(1.1);
  Rng r(0x1A06);
  for (int k = 0; k < 5; ++k) {
    // Syllables start every 0.17 s and last 0.13 s, which leaves a short pause between them. The
    // pitch drops by 14 Hz each time, from 300 to 244 Hz.
    const double start = 0.05 + k * 0.17, f0 = 300 - 14 * k;
    BandPass f1(750, 3.0), f2(1250, 4.0);
    const size_t i0 = size_t(start * kSr), n = size_t(0.13 * kSr);
    double phase = 0;
    for (size_t i = 0; i < n && i0 + i < b.size(); ++i) {
      const double t = i / kSr, u = double(i) / n;
      phase += kTau * f0 * (1 - 0.08 * u) / kSr;
      const double pulse = Fract(phase / kTau) * 2 - 1;  // sawtooth voice
      // Mostly breath in the first quarter, for the "h", then mostly voice for the vowel.
      const double src = pulse * 0.8 + Noise(r) * (u < 0.25 ? 0.6 : 0.1);
      const double env = std::min(1.0, t / 0.015) * (1 - u);
      b[i0 + i] += float(env * (f1(src) * 1.2 + f2(src) * 0.8));
    }
  }
  Normalize(b, 0.6);
  FadeEdges(b, 0.002, 0.1);
  return b;
}

Buffer Squeak() {
  Buffer b = Silence(0.7);
  double phase = 0;
  const size_t n = size_t(0.55 * kSr);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kSr, u = double(i) / n;
    // A slow fall of 400 Hz with a fast 17 Hz wobble on top; the separate 23 Hz flutter below
    // varies the loudness.
    phase += kTau * (2900 + 150 * Sin(kTau * 17 * t) - 400 * u) / kSr;
    const double env = std::min(1.0, t / 0.03) * (1 - u) * (0.7 + 0.3 * Sin(kTau * 23 * t));
    b[i] = float(env * (Sin(phase) + 0.3 * Sin(2 * phase)));
  }
  Normalize(b, 0.4);
  FadeEdges(b, 0.002, 0.05);
  return b;
}

Buffer WindChimes() {
  Buffer b = Silence(3.0);
  Rng r(0xC41E);
  const double notes[] = {1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0};
  for (int i = 0; i < 14; ++i) {
    const double t = r.Range(0, 1.8), f = notes[r.Int(0, 5)];
    Tone(b, t, f, r.Range(0.2, 0.5), 0.5, 0.002, {1.0, 0.0, 0.0, 0.0, 0.1});
    Tone(b, t, f * 2.76, 0.05, 0.2, 0.002, {1.0});
  }
  Normalize(b, 0.5);
  FadeEdges(b, 0.01, 0.5);
  return b;
}

Buffer Rustle() {
  Buffer b = Silence(1.2);
  Rng r(0x9A9E);
  for (int i = 0; i < 90; ++i) {
    const double t = r.Range(0, 1.0);
    // Strikes are strongest in the middle of the second and faint at its ends. Dividing by 1.05
    // keeps the sine above zero up to the last start.
    const double env = Sin(kPi * t / 1.05);
    Burst(b, r, t, 0.03, r.Range(2500, 7000), 1.5, env * r.Range(0.2, 1.0), 0.008);
  }
  Normalize(b, 0.45);
  FadeEdges(b, 0.01, 0.15);
  return b;
}

Buffer Whirr() {
  Buffer b = Silence(0.7);
  double phase = 0;
  const size_t n = size_t(0.6 * kSr);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kSr, u = double(i) / n;
    phase += kTau * (380 + 380 * SmoothStep(0, 1, u)) / kSr;
    const double buzz = (Fract(phase / kTau) * 2 - 1) * 0.6 + Sin(phase * 2) * 0.3;
    const double env = std::min(1.0, t / 0.04) * std::min(1.0, (0.6 - t) / 0.08) * (0.8 + 0.2 * Sin(kTau * 40 * t));
    b[i] = float(env * buzz);
  }
  double y = 0;
  // Smooths the buffer in place, with `y` carrying over from sample to sample, to take the edge
  // off the sawtooth.
  for (float& v : b) v = float(y += OnePole(2500) * (v - y));
  Normalize(b, 0.35);
  return b;
}

Buffer Murmur() {
  Buffer b = Silence(2.5);
  Rng r(0x3033);
  Babble(b, r, 1.0);
  Normalize(b, 0.5);
  FadeEdges(b, 0.3, 0.5);
  return b;
}

Buffer DrumRoll() {
  Buffer b = Silence(1.8);
  Rng r(0xD2);
  const int hits = 36;
  for (int i = 0; i < hits; ++i) {
    // The level climbs from 0.3 towards 1.0, and every second hit is softer, like two alternating
    // hands. The closing hit comes at 36 * 0.035 = 1.26 s.
    const double t = i * 0.035, crescendo = 0.3 + 0.7 * i / hits;
    Burst(b, r, t, 0.05, 1900, 0.9, crescendo * (i % 2 ? 0.8 : 1.0), 0.02);
    Sweep(b, t, 220, 160, 0.03, 0.2 * crescendo, 0.02);
  }
  Burst(b, r, hits * 0.035, 0.4, 1600, 0.7, 1.4, 0.12);
  Sweep(b, hits * 0.035, 120, 50, 0.3, 1.0, 0.12);
  Normalize(b, 0.7);
  FadeEdges(b, 0.002, 0.2);
  return b;
}

Buffer MatchWhoosh() {
  Buffer b = Silence(1.3);
  Rng r(0x3A7C);
  Burst(b, r, 0.0, 0.18, 3500, 0.8, 1.0, 0.05);
  for (int i = 0; i < 12; ++i) Burst(b, r, r.Range(0, 0.15), 0.01, 5000, 2.0, 0.6, 0.003);
  double y = 0;
  const size_t i0 = size_t(0.2 * kSr);
  for (size_t i = i0; i < b.size(); ++i) {
    const double t = (i - i0) / kSr;
    const double env = std::min(1.0, t / 0.25) * Exp(-t / 0.35);
    // The cut-off follows the envelope, from 300 up towards 1200 Hz, so the flame brightens as it
    // flares and dulls as it dies.
    y += OnePole(300 + 900 * env) * (Noise(r) - y);
    b[i] += float(y * env * 2.5);
  }
  Normalize(b, 0.6);
  FadeEdges(b, 0.001, 0.2);
  return b;
}

// Ties the keywords to a recipe and to the name reported for it. The initializer_list and the
// string views don't own their text, so an entry must be built from data that outlives it, as the
// literals in this static table do.
struct Effect {
  const char* name;
  std::initializer_list<std::string_view> words;
  Buffer (*make)();
};

// The first row with a match wins, so special rows must stay above general ones: words that match
// both "hand bell" and "bell" get the hand bell only because its row comes first. A new row goes
// above any broader one it overlaps.
const Effect kEffects[] = {
    {"gulls", {"gulls", "several seagulls", "seagulls calling"}, SeveralGulls},
    {"seagull", {"gull", "seagull"}, Seagull},
    {"bike bell", {"bike", "bicycle bell", "ring-ring"}, BikeBell},
    {"hand bell", {"hand bell", "market bell", "rung"}, HandBell},
    {"ship bell", {"ship bell", "ship's bell", "ships bell", "strokes"}, ShipBell},
    {"wind chimes", {"wind chime", "chimes"}, WindChimes},
    {"laugh", {"laugh", "giggle", "chuckle"}, Laugh},
    {"squeak", {"brake", "squeak", "creak"}, Squeak},
    {"rustle", {"paper", "rustle", "page"}, Rustle},
    {"whirr", {"zoom", "whirr", "motor", "buzz"}, Whirr},
    {"murmur", {"murmur", "chatter", "babble"}, Murmur},
    {"drumroll", {"drumroll", "drum roll", "drum"}, DrumRoll},
    {"match and whoosh", {"match", "flame", "whoosh", "ignite"}, MatchWhoosh},
    {"thunder", {"thunder", "storm", "lightning", "rumble"}, Thunder},
    {"applause", {"applause", "clap", "cheer", "crowd", "audience", "bravo"}, Applause},
    {"whistle", {"whistle"}, Whistle},
    {"bell", {"bell", "ding", "chime", "gong"}, Bell},
    {"splash", {"splash", "water", "drop", "wave", "swim", "jump"}, Splash},
    {"knock", {"knock", "door"}, Knock},
    {"ring", {"ring", "phone", "call"}, Ring},
    {"shutter", {"shutter", "camera", "photo", "snap", "click"}, Shutter},
    {"heartbeat", {"heart", "beat", "pulse"}, Heartbeat},
    {"chirps", {"bird", "chirp", "tweet"}, Chirps},
    {"boom", {"boom", "firework", "explo", "bang"}, Boom},
    {"pop", {"pop", "bubble", "cork", "kiss"}, Pop},
    {"sparkle", {"sparkle", "magic", "twinkle", "win", "success", "star", "wish"}, Sparkle},
    {"steps", {"step", "foot", "walk"}, Steps},
};

enum class LoopKind { Rain, Harbour, Ocean, Wind, Fire, Folk, Concert, Cafe, Nature, Music };

// The order of the tests settles overlaps: words that match both "rain" and "beach" give rain, and
// "beach" with "bonfire" gives the ocean. Music is the result when nothing matches.
LoopKind LoopFor(const Keywords& k) {
  if (k.Any({"rain", "storm", "drizzle", "shower"})) return LoopKind::Rain;
  if (k.Any({"harbour", "harbor", "lapping", "port ", "dock"})) return LoopKind::Harbour;
  if (k.Any({"folk", "accordion", "festive", "tune"})) return LoopKind::Folk;
  if (k.Any({"=sea", "ocean", "wave", "beach", "surf", "shore", "lake"})) return LoopKind::Ocean;
  if (k.Any({"fire", "camp", "bonfire", "fireplace"})) return LoopKind::Fire;
  if (k.Any({"concert", "stage", "gig", "party", "club", "festival", "dance", "band", "live"})) return LoopKind::Concert;
  if (k.Any({"cafe", "coffee", "restaurant", "dinner", "bar"})) return LoopKind::Cafe;
  if (k.Any({"wind", "snow", "winter", "mountain", "peak"})) return LoopKind::Wind;
  if (k.Any({"forest", "garden", "park", "bird", "meadow", "spring", "dog", "flower"})) return LoopKind::Nature;
  return LoopKind::Music;
}

const char* LoopName(LoopKind k) {
  switch (k) {
    case LoopKind::Rain: return "rain loop";
    case LoopKind::Harbour: return "harbour loop";
    case LoopKind::Folk: return "folk tune loop";
    case LoopKind::Ocean: return "ocean loop";
    case LoopKind::Wind: return "wind loop";
    case LoopKind::Fire: return "fire loop";
    case LoopKind::Concert: return "concert loop";
    case LoopKind::Cafe: return "cafe loop";
    case LoopKind::Nature: return "birdsong loop";
    // Covers Music. A newly added kind without its own case would also be named this, just as
    // SynthSound would play it plain music.
    default: return "music loop";
  }
}

}  // namespace

// The words matter only for loops and effects; the other roles have one fixed sound each. The
// returned samples lie within -1..1, since each recipe ends by scaling to a peak below 1 and the
// fades after it can only lower the level.
std::vector<float> SynthSound(SoundRole role, const Keywords& words) {
  switch (role) {
    case SoundRole::Notification: return Notification();
    case SoundRole::Chat: return ChatPop();
    case SoundRole::Answer: return AnswerClick();
    // Every branch of the inner switch returns, its default included, so control can't run on into
    // the effect case.
    case SoundRole::Loop:
      switch (LoopFor(words)) {
        case LoopKind::Rain: return RainLoop(4.0);
        case LoopKind::Harbour: return HarbourLoop(6.0);
        // The folk loop takes no length because its tempo decides it; the keywords choose only the
        // crowd and the slower beat.
        case LoopKind::Folk: return FolkLoop(words.Any({"crowd", "murmur", "people"}), words.Any({"gentle", "soft", "slow", "calm"}));
        case LoopKind::Ocean: return OceanLoop(6.0);
        case LoopKind::Wind: return WindLoop(6.0, words.Any({"chain", "bicycle", "bike", "tandem"}));
        case LoopKind::Fire: return FireLoop(4.0);
        case LoopKind::Concert: return MusicLoop(4.0, true, true, false);
        case LoopKind::Cafe: return CafeLoop(5.0);
        case LoopKind::Nature: return MusicLoop(6.0, false, false, true);
        default: return MusicLoop(6.0, false, false, false);
      }
    case SoundRole::Effect:
      // Searches in table order and falls back to the soft chime, so an effect with unknown words
      // still gets a sound.
      for (const Effect& e : kEffects)
        if (words.Any(e.words)) return e.make();
      return SoftChime();
  }
  return SoftChime();
}

// Must walk the same table in the same order as SynthSound, otherwise the name would describe a
// different sound from the one produced.
std::string SoundName(SoundRole role, const Keywords& words) {
  switch (role) {
    case SoundRole::Notification: return "notification chime";
    case SoundRole::Chat: return "chat pop";
    case SoundRole::Answer: return "answer click";
    case SoundRole::Loop: return LoopName(LoopFor(words));
    case SoundRole::Effect:
      for (const Effect& e : kEffects)
        if (words.Any(e.words)) return e.name;
      return "soft chime";
  }
  return "";
}

// Replaces any file already at the path. The result is false if it can't be opened or if closing
// it reports an error.
bool SaveWav(const std::vector<float>& samples, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const uint32_t bytes = uint32_t(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The size field leaves out the first 8 bytes of the file. 100 samples make 200 data bytes, so
  // it holds 236 and the file is 244 bytes long.
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  // Bytes per second: one channel of two bytes per sample. This field and the two after it must
  // change together if the format does.
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float s : samples) {
    // Clamping comes before the conversion, because a value above 1.0 would no longer fit into 16
    // bits and would wrap to the opposite sign. 0.5 becomes 16384 and -1.0 becomes -32767.
    const double v = Clamp(double(s), -1.0, 1.0) * 32767.0;
    u16(uint16_t(int16_t(std::lround(v))));
  }
  return std::fclose(f) == 0;
}

}  // namespace pl::art
