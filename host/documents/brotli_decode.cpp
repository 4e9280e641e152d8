/*
 * Decompresses a Brotli buffer held fully in memory, collecting the output through a fixed 64 KiB
 * chunk.
 */
#include "documents/brotli_decode.hpp"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace zentrel::documents {

std::optional<std::string> brotli_decode(std::span<const unsigned char> compressed) {
  const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;

  std::string out;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  for (;;) {
    // The output window is reset on each pass while the input position carries over. For 150,000
    // bytes of output the passes append 65,536, 65,536 and 18,928 bytes.
    std::size_t available_out = chunk.size();
    std::uint8_t* next_out = chunk.data();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return out;
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    // All input was supplied at the start, so a request for more means truncation; empty input
    // ends here too.
    return std::nullopt;  // error, or input ended before the stream did
  }
}

}  // namespace zentrel::documents
