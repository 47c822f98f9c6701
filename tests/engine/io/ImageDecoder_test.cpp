/*
 * Checks that ImageDecoder turns PNG and JPEG bytes into RGBA pixels and refuses damaged or
 * oversized input with a telling error. Pictures are encoded in memory with stb_image_write, so
 * the expected pixels follow from the source arrays. Broken inputs come from patching a good PNG
 * or from building JPEG segments by hand. The last test loads by file name through AppData, whose
 * root is shared and is put back at the end.
 */
#include "engine/io/ImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stb_image_write.h>

#include "IoTestSupport.h"
#include "engine/io/AppData.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// stb may deliver one image in several pieces, so they are joined in the order of the calls.
// context is the address of the output vector.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// The stride w * comp says that rows follow each other without padding. stb gets no buffer size,
// so pixels must hold w * h * comp bytes, 18 for a 3x2 RGB image.
std::vector<uint8_t> Png(int w, int h, int comp, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(&Append, &out, w, h, comp, pixels.data(), w * comp);
  return out;
}

std::vector<uint8_t> Jpeg(int w, int h, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out;
  stbi_write_jpg_to_func(&Append, &out, w, h, 3, rgb.data(), 95);
  return out;
}

// A 3x2 RGB image with distinct pixels: red green blue / white black grey.
const std::vector<uint8_t> kRgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};

TEST(ImageDecoder, PngBecomesTopDownRgba) {
  std::string error;
  auto tex = ImageDecoder::Decode(Png(3, 2, 3, kRgb), error);
  ASSERT_TRUE(tex) << error;
  EXPECT_EQ(tex->width, 3);
  EXPECT_EQ(tex->height, 2);
  ASSERT_EQ(tex->pixels.size(), 3u * 2u * 4u);
  for (int i = 0; i < 6; ++i) {
    // For i = 4 this is x 1, y 1, compared with source bytes 12 to 14, the black pixel of the
    // lower row. A flipped image would fail here.
    const uint8_t* p = tex->Pixel(i % 3, i / 3);
    EXPECT_EQ(p[0], kRgb[i * 3]);
    EXPECT_EQ(p[1], kRgb[i * 3 + 1]);
    EXPECT_EQ(p[2], kRgb[i * 3 + 2]);
    // The source has no alpha, so the decoder has to fill in full opacity.
    EXPECT_EQ(p[3], 255);
  }
}

TEST(ImageDecoder, PngAlphaAndGreyKeepTheirChannels) {
  std::string error;
  // Two channels mean grey and alpha: 10, 20 becomes 10, 10, 10, 20. The second pixel keeps grey
  // 200 at alpha 0, so colour is not multiplied by alpha.
  auto grey = ImageDecoder::Decode(Png(2, 1, 2, {10, 20, 200, 0}), error);
  ASSERT_TRUE(grey) << error;
  EXPECT_EQ(std::vector<uint8_t>(grey->pixels.begin(), grey->pixels.end()),
            (std::vector<uint8_t>{10, 10, 10, 20, 200, 200, 200, 0}));
}

TEST(ImageDecoder, JpegDecodesCloseToTheSource) {
  std::vector<uint8_t> rgb;
  // One flat colour keeps the JPEG loss small enough for a tolerance of 6.
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 100, 50});
  std::string error;
  auto tex = ImageDecoder::Decode(Jpeg(16, 16, rgb), error);
  ASSERT_TRUE(tex) << error;
  EXPECT_EQ(tex->width, 16);
  EXPECT_EQ(tex->height, 16);
  const uint8_t* p = tex->Pixel(8, 8);
  EXPECT_NEAR(p[0], 200, 6);
  EXPECT_NEAR(p[1], 100, 6);
  EXPECT_NEAR(p[2], 50, 6);
  EXPECT_EQ(p[3], 255);
}

constexpr uint8_t kIdat[4] = {'I', 'D', 'A', 'T'};

TEST(ImageDecoder, BadDataIsAnErrorNotACrash) {
  std::vector<uint8_t> png = Png(3, 2, 3, kRgb);
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> hugeHeader = png;  // IHDR width and height patched to 5000 x 5000
  // The PNG signature takes 8 bytes and the chunk length and type 4 each, which puts the width at
  // 16 and the height at 20. Both are big-endian: 0x1388 is 5000.
  for (int i : {16, 20}) {
    hugeHeader[i] = 0x00;
    hugeHeader[i + 1] = 0x00;
    hugeHeader[i + 2] = 0x13;
    hugeHeader[i + 3] = 0x88;
  }
  // Found by fuzz_image_decoder: an IDAT that claims 2 GB made stb allocate 2 GB.
  std::vector<uint8_t> lyingChunk = png;
  const size_t idat = static_cast<size_t>(std::search(png.begin(), png.end(), kIdat, kIdat + 4) - png.begin());
  // std::search returns the end when it finds nothing, which would make idat equal the size and
  // the patch below hit the wrong bytes.
  ASSERT_LT(idat, png.size());
  // The length field sits in the four bytes before the chunk type. It becomes 0x7FFFFFFF, or
  // 2147483647.
  for (size_t i = 0; i < 4; ++i) lyingChunk[idat - 4 + i] = i == 0 ? 0x7F : 0xFF;
  // IEND carries no data, so it is 12 bytes: length, type and checksum.
  std::vector<uint8_t> noEnd(png.begin(), png.end() - 12);  // IEND cut off
  std::vector<uint8_t> garbage(512);
  // A fixed formula gives the same bytes on each run. They begin 0, 239, which starts neither a
  // PNG nor a JPEG.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919);
  // The segment begins at byte 2, and only one of its two length bytes is there.
  std::vector<uint8_t> jpegHeaderOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
  const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
  // Found by fuzz_image_decoder: Huffman code counts summing past 256 made stb write past its
  // tables, here in a segment claiming more bytes than there are, and in one that fits.
  const std::vector<uint8_t> jpegHuffmanPastEnd = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0xFF, 0xC4, 0x6F, 0x55, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0xFF, 0xFF};
  std::vector<uint8_t> jpegTooManyCodes = {0xFF, 0xD8, 0xFF, 0xC4};
  const size_t codes = 257;
  // The length counts its own 2 bytes, then 1 for the table id and 16 for the counts, then the
  // codes: 276, stored as 0x01 0x14.
  const size_t segment = 2 + 17 + codes;
  jpegTooManyCodes.push_back(static_cast<uint8_t>(segment >> 8));
  jpegTooManyCodes.push_back(static_cast<uint8_t>(segment & 0xFF));
  jpegTooManyCodes.push_back(0x00);                   // DC table 0
  jpegTooManyCodes.push_back(0xFF);                   // 255 codes of 1 bit,
  jpegTooManyCodes.push_back(0x02);                   // 2 of 2 bits
  // Zero counts for code lengths 3 to 16 complete the sixteen. The sum stays at 255 + 2 = 257, one
  // more than allowed.
  jpegTooManyCodes.insert(jpegTooManyCodes.end(), 14, 0x00);
  jpegTooManyCodes.insert(jpegTooManyCodes.end(), codes, 0x01);
  // The end marker follows a segment that fits the data, so the code count is what has to be
  // refused.
  jpegTooManyCodes.insert(jpegTooManyCodes.end(), {0xFF, 0xD9});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* errorHas;
  };
  // In the overlong JPEG case, bytes 2 to 13 are 0xFF fill and the marker is 0xFF 0xC4 at byte 14.
  // Its length 0x6F55, or 28501, goes far beyond the 28 bytes present.
  const Case cases[] = {
      {"empty", {}, "no image data"},
      {"truncated png", truncated, "decode"},
      {"png over the size cap", hugeHeader, "cap"},
      {"png chunk longer than the data", lyingChunk, "runs past the end of the data"},
      {"png without its end chunk", noEnd, "ends before its IEND"},
      {"random bytes", garbage, "not a PNG or JPEG"},
      {"jpeg header only", jpegHeaderOnly, "JPEG segment at byte 2 runs past the end of the data"},
      {"jpeg segment longer than the data", jpegHuffmanPastEnd, "JPEG segment at byte 14 runs past the end of the data"},
      {"jpeg huffman table of 257 codes", jpegTooManyCodes, "JPEG Huffman table at byte 6 has 257 codes (at most 256)"},
      {"gif (a format we do not accept)", std::vector<uint8_t>(gif.begin(), gif.end()), "not a PNG or JPEG"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto tex = ImageDecoder::Decode(c.bytes, error);
    EXPECT_FALSE(tex) << c.what;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  ImageDecoder::Limits small;
  // One byte under the size of a good PNG, so the byte cap alone decides.
  small.maxBytes = png.size() - 1;
  EXPECT_FALSE(ImageDecoder::Decode(png, error, small));
  EXPECT_NE(error.find("byte cap"), std::string::npos) << error;
}

TEST(ImageDecoder, LoadFileReadsTheDataFolder) {
  testutil::TempFolder dir;
  AppData::SetRoot(dir.path());
  Log::Clear();
  EXPECT_FALSE(ImageDecoder::LoadFile("OldMoreAppIcon_0.png"));
  EXPECT_TRUE(Log::Texts().empty()) << "a missing icon is not a fault";

  ASSERT_TRUE(AppData::WriteBytes("OldMoreAppIcon_0.png", Png(3, 2, 3, kRgb)));
  auto tex = ImageDecoder::LoadFile("OldMoreAppIcon_0.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 3);

  // The name ends in .png but the content is text, so the format has to be judged by the bytes.
  ASSERT_TRUE(AppData::WriteText("OldMoreAppIcon_1.png", "<html>not found</html>"));
  EXPECT_FALSE(ImageDecoder::LoadFile("OldMoreAppIcon_1.png"));
  EXPECT_EQ(Log::Count("ImageDecoder: 'OldMoreAppIcon_1.png' not a PNG or JPEG image"), 1);
  AppData::SetRoot({});
}

}  // namespace
}  // namespace engine
