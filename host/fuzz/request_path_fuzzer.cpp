// Request paths come from the web view: decoding and lookup must answer every path, and a decoded
// key is valid UTF-8.
#include <brotli/encode.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_table.hpp"
#include "documents/request_path.hpp"

namespace {

// Checks the bit pattern only: the lead byte gives the length, and the bytes after it must have
// the form 10xxxxxx. It does not look at the value encoded, so it is looser than the decoder's own
// check.
bool is_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0xE2 >> 4 is 0xE, giving 3; a stray 0x82 matches no pattern and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

std::vector<unsigned char> compressed(std::string_view text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()));
  // Goes in as the buffer's capacity and comes back as the number of bytes written.
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             text.size(), reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                             out.data())) {
    std::abort();
  }
  out.resize(size);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zentrel::documents;
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  // Aborting is how a broken promise is reported to the fuzzer as a crash.
  if (!is_utf8(percent_decode(path))) std::abort();
  (void)content_type_for(path);
  // Static because the entries and the table only hold views: the bytes must outlive both, and
  // they are compressed just once.
  static const std::vector<unsigned char> kPage = compressed("<p>");
  static const Document kEntries[] = {{"/assets/app.js", kPage}, {"/index.html", kPage}};
  static const DocumentTable table(kEntries);
  // "/index.html" is the last fallback and is in the table, so an empty answer means that lookup
  // or decompression failed.
  if (!table.serve(path)) std::abort();
  return 0;
}
