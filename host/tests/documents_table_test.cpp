/*
 * Tests the lookup and serving of compressed documents, first on a small table built here and then
 * on the one embedded in the program. The small table's bodies are compressed with the Brotli
 * encoder at run time, resolved through the fallback steps and decoded again by the code under
 * test. The embedded table is compared with the files of the interface's build directory, so those
 * tests need that directory to match the build.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/brotli_decode.hpp"
#include "documents/document_table.hpp"

namespace zentrel::documents {
namespace {

std::vector<unsigned char> compress(std::string_view text) {
  // The buffer starts at the encoder's upper bound for this input, plus some spare room. `size`
  // goes in as the capacity and comes back as the encoded length.
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  // Cuts off the unused tail, so that the decoder is given the stream alone.
  out.resize(size);
  return out;
}

// A small table with one document per fallback step.
class FallbackTable : public testing::Test {
 protected:
  std::vector<unsigned char> index_ = compress("<!doctype html>entry");
  std::vector<unsigned char> about_ = compress("about page");
  std::vector<unsigned char> guide_ = compress("guide index");
  std::vector<unsigned char> script_ = compress("export {}");
  std::vector<unsigned char> cyrillic_ = compress("cyrillic name");
  // Members are initialised in the order of declaration: the compressed bodies must stand above
  // this list, and the list above the table built from it.
  std::vector<Document> entries_{
      {"/index.html", index_},       {"/about.html", about_},
      {"/guide/index.html", guide_}, {"/assets/index-abc.js", script_},
      {"/\xD0\xB4.txt", cyrillic_},
  };
  DocumentTable table_{entries_};

  std::string key_for(std::string_view path) {
    const Document* doc = table_.resolve(path);
    return doc ? std::string(doc->key) : std::string("<none>");
  }
};

TEST_F(FallbackTable, ResolvesEachStepInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "/index.html"},  // empty path is the entry document
      {"/", "/index.html"},
      {"/assets/index-abc.js", "/assets/index-abc.js"},  // exact key
      {"assets/index-abc.js", "/assets/index-abc.js"},   // missing leading slash
      {"/about", "/about.html"},                         // path + ".html"
      {"/guide", "/guide/index.html"},                   // path + "/index.html"
      {"/assets/index-WRONG.js", "/index.html"},         // unknown names get the entry document
      {"/%D0%B4.txt", "/\xD0\xB4.txt"},                  // percent-decoded before lookup
      {"/%FF.txt", "/index.html"},                       // invalid UTF-8 never matches a key
      {"//index.html", "/index.html"},                   // only one leading slash is dropped
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(key_for(path), key) << "path: " << path;
}

TEST_F(FallbackTable, ServesDecompressedBodyWithItsType) {
  auto served = table_.serve("/assets/index-abc.js");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, "export {}");
  EXPECT_EQ(served->content_type, "text/javascript; charset=utf-8");

  // The path ends in .png but resolves to the entry document, so the type has to follow the key
  // that was found and not the path that was asked for.
  served = table_.serve("/no/such/thing.png");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->key, "/index.html");
  EXPECT_EQ(served->content_type, "text/html; charset=utf-8");
}

// The last fallback is the entry document itself; with only /a.js in the table, /b.js runs through
// all steps and yields nothing.
TEST(DocumentTable, WithoutEntryDocumentUnknownPathsAreNotServed) {
  const auto data = compress("x");
  const std::vector<Document> entries{{"/a.js", data}};
  const DocumentTable table(entries);
  EXPECT_FALSE(table.serve("/b.js"));
}

TEST(BrotliDecode, RejectsCorruptAndTruncatedStreams) {
  auto data = compress(std::string(5000, 'z') + "tail");
  // The intact stream is decoded first, so the refusals below can be put down to the damage alone.
  ASSERT_EQ(brotli_decode(data), std::string(5000, 'z') + "tail");
  // Dropping the last three bytes leaves a stream that never reaches its end; output decoded up to
  // that point must not be returned as if it were whole.
  const std::vector<unsigned char> truncated(data.begin(), data.end() - 3);
  EXPECT_FALSE(brotli_decode(truncated));
  const std::vector<unsigned char> garbage{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_FALSE(brotli_decode(garbage));
}

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison relies
// on.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedTable, EveryBuiltFileIsAnEntryAndDecompressesByteForByte) {
  const std::filesystem::path dist = ZENTREL_INTERFACE_DIST;
  const DocumentTable& table = DocumentTable::embedded();
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    // The recursive iterator also yields directories, which have no entry of their own.
    if (!entry.is_regular_file()) continue;
    ++files;
    // generic_string() joins with forward slashes on every platform, and the added leading slash
    // matches the form of the table's keys.
    const std::string key = "/" + std::filesystem::relative(entry.path(), dist).generic_string();
    const Document* doc = table.find(key);
    ASSERT_NE(doc, nullptr) << key;
    const auto body = brotli_decode(doc->compressed);
    ASSERT_TRUE(body) << key;
    EXPECT_EQ(*body, read_file(entry.path())) << key;
  }
  // Each file was found under its own key, so equal counts also rule out entries that have no file
  // behind them.
  EXPECT_EQ(files, table.entries().size());
  for (const char* key : {"/index.html", "/version.json", "/favicon-16.png", "/favicon-32.png",
                          "/apple-touch-icon.png", "/icon-192.png", "/icon-512.png"}) {
    EXPECT_NE(table.find(key), nullptr) << key;
  }
}

TEST(EmbeddedTable, VersionRecordCarriesTheApplicationVersion) {
  const auto served = DocumentTable::embedded().serve("/version.json");
  ASSERT_TRUE(served);
  // The version is a literal here and has to change together with the application's version. For
  // the build only the start of a string value is checked, so its text may vary.
  EXPECT_NE(served->body.find("\"version\":\"0.1.4\""), std::string::npos) << served->body;
  EXPECT_NE(served->body.find("\"build\":\""), std::string::npos) << served->body;
}

}  // namespace
}  // namespace zentrel::documents
