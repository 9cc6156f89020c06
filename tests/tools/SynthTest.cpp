// Tests of the sound synthesiser. The files the build wrote are what the game and its audio back
// end will load, so most checks read them back from the build's sound folder with a WAV parser of
// their own; one test renders everything again and demands the same bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth/Chord.h"
#include "synth/Recipes.h"
#include "synth/Sequencer.h"
#include "synth/SoundBank.h"
#include "synth/WavWriter.h"

namespace synth {
namespace {

// ----- an independent reader of what WavWriter produced ------------------------------------------

struct Wav {
  // The four strings hold the raw four-character tags exactly as read, so a wrong tag is kept for
  // the header test to report instead of stopping the parse.
  std::string riff, wave, fmt, data;
  std::uint32_t riffSize = 0, fmtSize = 0, byteRate = 0, dataSize = 0;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t sampleRate = 0;
  std::vector<std::vector<int>> samples;  // per channel
  std::size_t fileSize = 0;

  // Every channel gets the same length in parseWav, so the first one stands for all. seconds()
  // needs a non-zero sampleRate, which a default-built Wav does not have.
  std::size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
  double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

// Builds a little-endian number by starting at the highest byte and shifting down to the lowest:
// 44 AC 00 00 gives 0xAC44, which is 44100. Reading past the end throws from at().
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
  return v;
}

// Reads every field at its fixed place in a 44-byte header and does not search for chunks. The
// caller must pass at least 44 bytes, because tag() does not check its range.
Wav parseWav(const std::vector<std::uint8_t>& b) {
  Wav w;
  w.fileSize = b.size();
  const auto tag = [&](std::size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
  };
  w.riff = tag(0);
  w.riffSize = le(b, 4, 4);
  w.wave = tag(8);
  w.fmt = tag(12);
  w.fmtSize = le(b, 16, 4);
  w.format = static_cast<std::uint16_t>(le(b, 20, 2));
  w.channels = static_cast<std::uint16_t>(le(b, 22, 2));
  w.sampleRate = le(b, 24, 4);
  w.byteRate = le(b, 28, 4);
  w.blockAlign = static_cast<std::uint16_t>(le(b, 32, 2));
  w.bits = static_cast<std::uint16_t>(le(b, 34, 2));
  w.data = tag(36);
  w.dataSize = le(b, 40, 4);
  // Any channel count but one or two leaves samples empty. The early return also keeps a zero
  // count out of the division below.
  if (w.channels == 0 || w.channels > 2) return w;
  // The frame count comes from the file size and not from dataSize, so a wrong size field cannot
  // change the samples; the header test compares the two. Eight data bytes in stereo make two
  // frames, and a trailing partial frame is dropped.
  const std::size_t frames = (b.size() - 44) / (2u * w.channels);
  w.samples.assign(w.channels, std::vector<int>(frames));
  const std::uint8_t* p = b.data() + 44;
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < w.channels; ++c, p += 2) {
      // The two bytes are joined as an unsigned value first and only then read as signed, so FF FF
      // becomes 65535 and then -1.
      w.samples[c][f] = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    }
  }
  return w;
}

// ----- measurements ------------------------------------------------------------------------------

double rms(const std::vector<int>& s, std::size_t from, std::size_t count) {
  // The range from..from + count must lie inside s, and count must not be zero, since the sum is
  // divided by it.
  double sum = 0.0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  // Dividing by 32768 makes full scale 1.0, so a constant 16384 measures 0.5 and db() of the
  // result is a level relative to full scale.
  return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

// Takes an amplitude ratio, hence the factor 20: one half is about -6 dB. The floor turns a ratio
// of zero into -240 dB instead of minus infinity, so comparisons still work on silence.
double db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

// True when the jump from the last sample to the first is no larger than the signal's own steps
// around the seam: at most four times their RMS, plus two steps of rounding.
bool seamIsContinuous(const std::vector<int>& s, double* jump = nullptr, double* typical = nullptr) {
  const std::size_t n = s.size();
  // A quarter of the signal at most, so the stretch at the end and the stretch at the start do not
  // overlap in a short sound. The input needs at least four samples for the window to hold one
  // step.
  const std::size_t window = std::min<std::size_t>(2048, n / 4);
  double sum = 0.0;
  for (std::size_t i = n - window; i < n - 1; ++i) sum += std::pow(s[i + 1] - s[i], 2);
  for (std::size_t i = 0; i < window; ++i) sum += std::pow(s[i + 1] - s[i], 2);
  // The first loop adds window - 1 steps and the second adds window, so 2048 gives 2047 + 2048 =
  // 4095. The seam step itself is left out, otherwise a large jump would raise the limit it is
  // judged by.
  const double stepRms = std::sqrt(sum / static_cast<double>(2 * window - 1));
  const double seam = std::abs(s[0] - s[n - 1]);
  // Both outputs are optional; a caller that passes them can print the measured numbers when the
  // check fails.
  if (jump) *jump = seam;
  if (typical) *typical = stepRms;
  return seam <= 4.0 * stepRms + 2.0;
}

// Zero crossings per second, averaged over channels: a cheap measure of how bright a sound is.
double crossingsPerSecond(const Wav& w) {
  double total = 0.0;
  for (const auto& s : w.samples) {
    int crossings = 0;
    // Zero counts as positive, so -1 to 0 is a crossing and 0 to 1 is not. A plain 100 Hz tone
    // scores about 200 a second.
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    total += crossings;
  }
  // Dividing by channels and by length lets mono and stereo sounds of different durations be
  // compared.
  return total / w.channels / w.seconds();
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  // Opening at the end makes tellg() return the file size; the read position then has to go back
  // to zero before reading.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  // A missing file gives an empty vector and no exception, so callers notice it by size.
  if (!file) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.tellg()));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// ----- the sound folder the build wrote (bm_sounds runs before this suite is built) --------------

class SynthBankTest : public ::testing::Test {
 protected:
  struct Entry {
    // Points at the row of the recipe table and does not copy it, so that table must outlive the
    // entries.
    const Recipe* recipe;
    std::vector<std::uint8_t> bytes;
    Wav wav;
  };

  static std::filesystem::path folder() { return std::filesystem::path(BM_BINARY_DIR) / "assets" / "sound"; }

  // Runs once before the first test of the suite, so the files are read and parsed a single time
  // and every test shares the result read-only. A minute of stereo music alone is over 10 MB.
  static void SetUpTestSuite() {
    entries_ = new std::vector<Entry>();
    for (const Recipe& r : recipes()) {
      auto bytes = readFile(folder() / r.file);
      // A file shorter than the header is not parsed, because parseWav would read past its end.
      // The empty Wav takes its place and SetUp reports the file.
      Wav wav = bytes.size() >= 44 ? parseWav(bytes) : Wav{};
      // The bytes are moved only after parsing has used them. They are kept beside the parsed form
      // for the test that compares whole files.
      entries_->push_back({&r, std::move(bytes), std::move(wav)});
    }
  }
  static void TearDownTestSuite() {
    delete entries_;
    entries_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test measures a sound that was
    // not there.
    for (const Entry& e : entries())
      ASSERT_GE(e.bytes.size(), 44u) << "missing or short: " << (folder() / e.recipe->file);
  }

  static const std::vector<Entry>& entries() { return *entries_; }
  static const Entry& entry(std::string_view file) {
    for (const Entry& e : *entries_) {
      if (e.recipe->file == file) return e;
    }
    // A misspelt or removed name ends the test with the name in the exception, instead of handing
    // back some other sound.
    throw std::out_of_range(std::string(file));
  }

  // Set between SetUpTestSuite and TearDownTestSuite and null outside that span, so entries() and
  // entry() may be used only from within the suite's tests.
  static std::vector<Entry>* entries_;
};

std::vector<SynthBankTest::Entry>* SynthBankTest::entries_ = nullptr;

TEST_F(SynthBankTest, TableHoldsEverySoundTheGameUsesUnderUniqueNames) {
  // The sound manager's one-shots and weapon loops, the UI click, and a playlist of music.
  const std::map<std::string, SoundKind> needed = {
      {"explosion.wav", SoundKind::OneShot},   {"rocket_launch.wav", SoundKind::OneShot},
      {"plasma_shot.wav", SoundKind::OneShot}, {"ice_shot.wav", SoundKind::OneShot},
      {"ui_click.wav", SoundKind::OneShot},    {"machine_gun_loop.wav", SoundKind::Loop},
      {"tesla_loop.wav", SoundKind::Loop},     {"spray_loop.wav", SoundKind::Loop},
  };
  std::map<std::string, SoundKind> table;
  int music = 0;
  for (const Recipe& r : recipes()) {
    // emplace refuses a key it already holds, and the false it returns is what reveals a duplicate
    // file name.
    EXPECT_TRUE(table.emplace(std::string(r.file), r.kind).second) << "duplicate " << r.file;
    // Only the part before the four characters of the extension is checked here; the extension
    // itself is checked by ends_with below.
    const bool snake = std::all_of(r.file.begin(), r.file.end() - 4,
                                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
    EXPECT_TRUE(snake && r.file.ends_with(".wav")) << r.file;
    music += r.kind == SoundKind::Music;
  }
  for (const auto& [file, kind] : needed) {
    // Has to be fatal for this lookup: table[file] on the next line would otherwise insert a
    // missing name with a default kind and compare against that.
    ASSERT_TRUE(table.contains(file)) << file;
    EXPECT_EQ(table[file], kind) << file;
  }
  EXPECT_GE(music, 3);
}

TEST_F(SynthBankTest, WavHeadersDescribeTheirData) {
  for (const Entry& e : entries()) {
    SCOPED_TRACE(std::string(e.recipe->file));
    const Wav& w = e.wav;
    const std::uint16_t channels = e.recipe->kind == SoundKind::Music ? 2 : 1;
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.data, "data");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together, while the data
    // size leaves out the whole 44-byte header.
    EXPECT_EQ(w.riffSize, w.fileSize - 8);
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.format, 1u);
    EXPECT_EQ(w.channels, channels);
    EXPECT_EQ(w.sampleRate, 44100u);
    EXPECT_EQ(w.bits, 16u);
    // Two bytes a sample: a stereo frame is 4 bytes, which makes 176400 bytes a second, and a mono
    // frame is 2.
    EXPECT_EQ(w.blockAlign, 2u * channels);
    EXPECT_EQ(w.byteRate, 44100u * 2u * channels);
    EXPECT_EQ(w.dataSize, w.fileSize - 44);
    EXPECT_EQ(w.dataSize % w.blockAlign, 0u);
  }
}

TEST_F(SynthBankTest, EverySoundIsAudibleAndPeaksNearMinusOneDbWithoutClipping) {
  for (const Entry& e : entries()) {
    SCOPED_TRACE(std::string(e.recipe->file));
    int peak = 0;
    double power = 0.0;
    for (const auto& s : e.wav.samples) {
      for (const int x : s) peak = std::max(peak, std::abs(x));
      // Mean squares are summed over the channels and the root is taken after averaging, so this
      // is the level of the whole sound and not an average of levels.
      power += std::pow(rms(s, 0, s.size()), 2);
    }
    EXPECT_LT(peak, 32767) << "clipped";
    // The tolerance allows peaks from about 27570 to 30935.
    EXPECT_NEAR(db(peak / 32768.0), -1.0, 0.5);
    EXPECT_GT(db(std::sqrt(power / e.wav.channels)), -35.0) << "nearly silent";
  }
}

TEST_F(SynthBankTest, LengthsSuitEachKind) {
  for (const Entry& e : entries()) {
    SCOPED_TRACE(std::string(e.recipe->file));
    const double t = e.wav.seconds();
    switch (e.recipe->kind) {
      case SoundKind::OneShot:
        EXPECT_GE(t, 0.03);
        EXPECT_LE(t, 5.0);
        break;
      case SoundKind::Loop:
        EXPECT_GE(t, 1.0);
        EXPECT_LE(t, 10.0);
        break;
      case SoundKind::Music:
        EXPECT_GE(t, 60.0);
        EXPECT_LE(t, 180.0);
        break;
    }
  }
  EXPECT_LE(entry("ui_click.wav").wav.seconds(), 0.15) << "a click is a tick, not a note";
}

TEST_F(SynthBankTest, OneShotsStartAndEndOnSilenceAndDieAway) {
  const std::size_t window = 2205;  // 50 ms
  for (const Entry& e : entries()) {
    if (e.recipe->kind != SoundKind::OneShot) continue;
    SCOPED_TRACE(std::string(e.recipe->file));
    const auto& s = e.wav.samples[0];
    // 330 is about one percent of full scale, and the 33 allowed for the last sample is about a
    // tenth of a percent.
    EXPECT_LE(std::abs(s.front()), 330) << "starts with a click";
    EXPECT_LE(std::abs(s.back()), 33) << "ends with a click";
    // Under 8820 samples, 0.2 s, there are too few windows to tell the tail from the body, so
    // short sounds such as a click are judged by their end samples alone.
    if (s.size() < 4 * window) continue;
    double loudest = 0.0;
    // Windows overlap by half, so a burst that straddles the edge of one window falls more fully
    // into the next.
    for (std::size_t at = 0; at + window <= s.size(); at += window / 2) loudest = std::max(loudest, rms(s, at, window));
    EXPECT_LT(db(rms(s, s.size() - window, window) / loudest), -30.0) << "cut off while still ringing";
  }
}

TEST(SynthMeasureTest, SeamCheckAcceptsAWholeCycleLoopAndRejectsACutOne) {
  // The check used below, on fixtures: 100 whole cycles loop cleanly, 100.25 cycles jump from a crest to zero.
  const auto tone = [](double cycles) {
    std::vector<int> s(44100);
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<int>(20000.0 * std::sin(2.0 * std::numbers::pi * cycles * i / 44100.0));
    return s;
  };
  // The last sample lies one ordinary step before the start of the next cycle, so the seam is
  // about 285, no more than the tone's steepest step.
  EXPECT_TRUE(seamIsContinuous(tone(100.0)));
  // Here the seam is close to 20000, against a limit of about 808: four times a typical step of
  // some 201, plus two.
  EXPECT_FALSE(seamIsContinuous(tone(100.25)));
}

TEST_F(SynthBankTest, LoopsAndMusicFlowFromTheirLastSampleIntoTheirFirst) {
  for (const Entry& e : entries()) {
    if (e.recipe->kind == SoundKind::OneShot) continue;
    for (std::size_t c = 0; c < e.wav.samples.size(); ++c) {
      double jump = 0.0;
      double typical = 0.0;
      // The call fills jump and typical before the message is put together, so a failure prints
      // the measured values and not the zeros.
      EXPECT_TRUE(seamIsContinuous(e.wav.samples[c], &jump, &typical))
          << e.recipe->file << " channel " << c << ": seam step " << jump << ", typical step " << typical;
    }
  }
}

TEST_F(SynthBankTest, WeaponLoopsHoldASteadyLevel) {
  // A gap or a swell in a loop repeats every few seconds while a turret fires; keep every quarter
  // second within 8 dB of the whole loop.
  const std::size_t window = 11025;
  for (const Entry& e : entries()) {
    if (e.recipe->kind != SoundKind::Loop) continue;
    SCOPED_TRACE(std::string(e.recipe->file));
    const auto& s = e.wav.samples[0];
    const double whole = rms(s, 0, s.size());
    // Windows follow one another without overlap, and a remainder shorter than a quarter second is
    // left out.
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
      EXPECT_NEAR(db(rms(s, at, window) / whole), 0.0, 8.0) << "at " << static_cast<double>(at) / 44100.0 << " s";
    }
  }
}

TEST_F(SynthBankTest, MusicIsStereoAndNeverFallsSilent) {
  const std::size_t window = 88200;  // 2 s
  for (const Entry& e : entries()) {
    if (e.recipe->kind != SoundKind::Music) continue;
    SCOPED_TRACE(std::string(e.recipe->file));
    const auto& l = e.wav.samples[0];
    const auto& r = e.wav.samples[1];
    std::size_t differing = 0;
    for (std::size_t i = 0; i < l.size(); ++i) differing += l[i] != r[i];
    // More than half of the frames must differ, so a brief difference in otherwise identical
    // channels is not enough to count as stereo.
    EXPECT_GT(differing, l.size() / 2) << "left and right are the same";
    const double whole = rms(l, 0, l.size());
    for (std::size_t at = 0; at + window <= l.size(); at += window) {
      // -15 dB is about 0.18 of the whole track's level. Only the left channel is measured,
      // against its own average.
      EXPECT_GT(db(rms(l, at, window) / whole), -15.0) << "near-silent stretch at " << at / 44100.0 << " s";
    }
  }
}

TEST_F(SynthBankTest, BlastsAreDarkerThanChimes) {
  // A row of the table pointing at the wrong recipe, or a broken filter, shows up here.
  for (const char* dark : {"explosion.wav", "bomb_explosion.wav", "canon_shot.wav", "mine_explosion.wav"}) {
    for (const char* bright : {"ice_shot.wav", "coin.wav", "star.wav", "ui_click.wav"}) {
      // Each dark sound must fall below each bright one, sixteen pairs in all, so a failure names
      // the two sounds that are out of order.
      EXPECT_LT(crossingsPerSecond(entry(dark).wav), crossingsPerSecond(entry(bright).wav)) << dark << " vs " << bright;
    }
  }
}

TEST_F(SynthBankTest, RenderingAgainGivesTheBytesTheBuildWrote) {
  // Same seeds, a different number of threads (so a different order of work): the same files.
  const auto again = SoundBank::renderAll(3);
  // Sounds are matched by index, so renderAll must return them in the order of the recipe table
  // however its threads finish. The fatal size check keeps the index inside entries().
  ASSERT_EQ(again.size(), entries().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_TRUE(WavWriter::encode(again[i].buffer) == entries()[i].bytes) << entries()[i].recipe->file;
  }
}

TEST_F(SynthBankTest, ManifestListsEveryFileWithItsKindAndLength) {
  std::ifstream manifest(folder() / "manifest.txt");
  std::string header;
  ASSERT_TRUE(std::getline(manifest, header));
  std::size_t lines = 0;
  for (std::string line; std::getline(manifest, line); ++lines) {
    std::istringstream fields(line);
    std::string file, kind;
    double seconds = 0.0;
    int channels = 0;
    fields >> file >> kind >> seconds >> channels;
    // A file the table does not know throws here, which fails the test.
    const Entry& e = entry(file);
    EXPECT_EQ(kind, kindName(e.recipe->kind)) << file;
    EXPECT_NEAR(seconds, e.wav.seconds(), 0.001) << file;
    EXPECT_EQ(channels, e.wav.channels) << file;
  }
  EXPECT_EQ(lines, entries().size());
}

TEST(SynthWriteTest, WriteAllCreatesTheFolderAndReportsWhatItCannotWrite) {
  std::vector<RenderedSound> sounds;
  for (const Recipe& r : recipes()) {
    // Two sounds are enough to exercise the writing, and rendering only these avoids rendering the
    // music.
    if (r.file == "ui_click.wav" || r.file == "coin.wav") sounds.push_back({&r, r.render()});
  }
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("bm_synth_test_" + std::to_string(::getpid()));
  // A leftover folder would hide a failure to create one, so the test starts with none.
  std::filesystem::remove_all(dir);
  std::string error;
  ASSERT_TRUE(SoundBank::writeAll(dir / "assets" / "sound", sounds, error)) << error;
  for (const RenderedSound& s : sounds) {
    EXPECT_EQ(readFile(dir / "assets" / "sound" / s.recipe->file), WavWriter::encode(s.buffer)) << s.recipe->file;
  }
  EXPECT_EQ(readFile(dir / "assets" / "sound" / "manifest.txt").size(), SoundBank::manifest(sounds).size());

  // A path through a plain file cannot become a folder: reported, not thrown.
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(SoundBank::writeAll(dir / "plain" / "sub", sounds, error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

// ----- the notation the music is written in --------------------------------------------------------

TEST(SynthNotationTest, NoteNamesAndChordSymbolsGiveTheRightPitches) {
  // The octave number belongs to the letter and the accidental is applied afterwards: cb4 is 60 -
  // 1 = 59, the same key as b3, and e#4 is 64 + 1 = 65.
  const struct {
    const char* name;
    int midi;
  } notes[] = {{"c4", 60}, {"a4", 69}, {"bb4", 70}, {"f#3", 54}, {"b3", 59}, {"cb4", 59}, {"e#4", 65}, {"d#5", 75}};
  for (const auto& n : notes) EXPECT_EQ(noteNumber(n.name), n.midi) << n.name;

  // Pitch classes are listed from the root upwards and wrap at 12, unsorted: Am7 is 9, 12, 16, 19,
  // giving 9, 0, 4, 7. The expected bass is the first matching note at or above 40, so C gives 48
  // and Eb gives 51. C/E changes only the bass.
  const struct {
    const char* symbol;
    std::vector<int> pitchClasses;
    int bassFromE2;  // bass(40)
  } chords[] = {
      {"C", {0, 4, 7}, 48},          {"Am7", {9, 0, 4, 7}, 45},     {"Bbmaj7", {10, 2, 5, 9}, 46},
      {"C/E", {0, 4, 7}, 40},        {"B7sus4", {11, 4, 6, 9}, 47}, {"F#m7b5", {6, 9, 0, 4}, 42},
      {"Ebadd9", {3, 7, 10, 5}, 51}, {"Gsus2", {7, 9, 2}, 43},      {"Ddim", {2, 5, 8}, 50},
  };
  for (const auto& c : chords) {
    SCOPED_TRACE(c.symbol);
    const Chord chord = Chord::parse(c.symbol);
    EXPECT_EQ(chord.pitchClasses(), c.pitchClasses);
    EXPECT_EQ(chord.bass(40), c.bassFromE2);
    // Voicings stay close to their centre, one note per chord tone.
    const auto voiced = chord.voicing(62);
    EXPECT_EQ(voiced.size(), c.pitchClasses.size());
    // Six semitones either way cover every pitch class, so a note this close to the centre exists
    // for any chord tone.
    for (const int note : voiced) EXPECT_LE(std::abs(note - 62), 6);
  }
}

TEST(SynthNotationTest, RecipeMistakesAreReportedWithTheOffendingText) {
  // Returns the text of an invalid_argument. When nothing is thrown it returns "no error", which
  // contains none of the fragments searched for below, so a mistake that is accepted fails its
  // check. Other exception types pass through and fail the test.
  const auto message = [](auto&& f) {
    try {
      f();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message([] { Chord::parse("Cmaj8"); }).find("Cmaj8"), std::string::npos);
  EXPECT_NE(message([] { Chord::parse("h7"); }).find("h7"), std::string::npos);
  EXPECT_NE(message([] { noteNumber("x4"); }).find("x4"), std::string::npos);
  // The empty bar is the second one, and bars are counted from one in the message.
  EXPECT_NE(message([] { Chord::chart("C | | G"); }).find("bar 2"), std::string::npos);

  Sequencer seq(5000, 2, 1);
  const Strip strip;
  // A bar of 15 steps: the bar line falls in the wrong place.
  EXPECT_NE(message([&] { seq.melody(Voice::Flute, strip, "c4:8 d4:7 | e4:16", 0, 1.0f); }).find("bar line"),
            std::string::npos);
  // The pattern has 15 characters, one short of a full bar.
  EXPECT_NE(message([&] { seq.drums(Drum::Kick, strip, "x...x...x...x..", 0, 1.0f); }).find("16 steps"),
            std::string::npos);
}

}  // namespace
}  // namespace synth
