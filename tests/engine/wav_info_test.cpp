// The clip reader that needs no SDL takes every shipped sound and gives what SDL's reader gives; any file
// outside its plain 16-bit form is left to SDL, and where it does take a file the two agree exactly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_clip_info.h"

namespace {

namespace fs = std::filesystem;
using snoot::internal::WavInfo;

// Checks the plain WAV reader against SDL's by comparing the seconds and peak each one gives for
// the same file. The small helpers build WAV files as byte strings: Put16 and Put32 append
// little-endian numbers, Chunk, Format and Samples make the parts, and Riff wraps them. One test
// walks the shipped sounds; the other writes each built case to a temporary file and asks the
// plain reader first, going on to SDL only when the file was taken.
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xffff));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
std::string Chunk(const char* id, const std::string& body) {
    std::string s(id, 4);
    Put32(s, static_cast<uint32_t>(body.size()));
    s += body;
    // RIFF chunks start at even offsets, so an odd body gets a pad byte that the length does not
    // count: "abc" is stored with length 3 but takes 4 bytes after the 8-byte header.
    if (body.size() % 2) s += '\0';
    return s;
}
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second; multiplying before dividing keeps it exact: 44100 * 2 * 16 / 8 = 176400.
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}
std::string Samples(const std::vector<int16_t>& values) {
    std::string s;
    for (int16_t v : values) Put16(s, static_cast<uint16_t>(v));
    return s;
}
// The RIFF length covers "WAVE" and the chunks, not the 8 bytes before them. A sizeSkew other than
// 0 makes that length disagree with the real size.
std::string Riff(const std::string& chunks, int sizeSkew = 0) {
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(static_cast<int>(chunks.size()) + 4 + sizeSkew));
    return s + "WAVE" + chunks;
}

struct Case {
    const char* name;
    std::string bytes;
    bool plain;  // whether the SDL-free reader takes it
};

TEST(WavInfo, ThePlainReaderAgreesWithSdlOnEveryShippedSound) {
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(std::string(SNOOT_SOURCE_DIR) + "/content/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++sounds;
        WavInfo plain, sdl;
        std::string error;
        ASSERT_TRUE(snoot::internal::ReadPcm16WavInfo(entry.path().string(), &plain)) << entry.path();
        ASSERT_TRUE(snoot::internal::ReadWavInfoWithSdl(entry.path().string(), &sdl, &error)) << error;
        EXPECT_EQ(plain.seconds, sdl.seconds) << entry.path();
        EXPECT_EQ(plain.peak, sdl.peak) << entry.path();
    }
    // Without this count an empty sounds folder would pass, as the loop would compare nothing.
    EXPECT_GT(sounds, 10);
}

TEST(WavInfo, OnlyWholePlainSixteenBitFilesSkipSdl) {
    // Holds both ends of the 16-bit range; the magnitude of -32768 does not fit in an int16_t, so
    // a peak taken carelessly would differ. The six values are six mono frames or three stereo
    // ones.
    const std::string loud = Samples({0, 1200, -32768, 32767, -5, 7});
    const std::string fmtMono = Chunk("fmt ", Format(1, 1, 22050, 16));
    const Case cases[] = {
        {"mono", Riff(fmtMono + Chunk("data", loud)), true},
        {"stereo", Riff(Chunk("fmt ", Format(1, 2, 44100, 16)) + Chunk("data", loud)), true},
        {"odd chunk first", Riff(Chunk("LIST", "abc") + fmtMono + Chunk("data", loud)), true},
        {"quiet", Riff(fmtMono + Chunk("data", Samples({3, -9, 4}))), true},
        {"eight bits", Riff(Chunk("fmt ", Format(1, 1, 22050, 8)) + Chunk("data", "\x10\x80\xf0\x7f")),
         false},
        {"floats", Riff(Chunk("fmt ", Format(3, 1, 22050, 32)) + Chunk("data", std::string(8, '\0'))), false},
        {"data before format", Riff(Chunk("data", loud) + fmtMono), false},
        {"half a frame", Riff(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", Samples({1, 2, 3}))),
         false},
        {"no samples", Riff(fmtMono + Chunk("data", "")), false},
        {"cut short", Riff(fmtMono + Chunk("data", loud)).substr(0, 50), false},
        {"wrong RIFF length", Riff(fmtMono + Chunk("data", loud), 6), false},
        {"not a WAV", "hello, this is no sound at all", false},
    };
    // The process id keeps test processes running at the same time from sharing the file.
    const fs::path file =
        fs::temp_directory_path() / ("snoot_wav_info_" + std::to_string(::getpid()) + ".wav");
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // a reader opens it; opening also empties the file of the previous case.
        std::ofstream(file, std::ios::binary) << c.bytes;
        WavInfo plain, sdl;
        std::string error;
        const bool took = snoot::internal::ReadPcm16WavInfo(file.string(), &plain);
        EXPECT_EQ(took, c.plain) << c.name;
        if (!took) continue;
        ASSERT_TRUE(snoot::internal::ReadWavInfoWithSdl(file.string(), &sdl, &error))
            << c.name << ": " << error;
        EXPECT_EQ(plain.seconds, sdl.seconds) << c.name;
        EXPECT_EQ(plain.peak, sdl.peak) << c.name;
    }
    fs::remove(file);
}

}  // namespace
