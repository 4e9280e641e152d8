#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zentrel::documents {

/// One compiled-in document: its absolute path and its bytes compressed with Brotli.
struct Document {
  std::string_view key;
  std::span<const unsigned char> compressed;
};

/// What the document service answers for one request.
struct ServedDocument {
  std::string key;           // the table entry that answered
  std::string body;          // decompressed bytes
  std::string content_type;  // from the key's extension
};

/// The interface documents built into the executable. Immutable; looked up by path.
class DocumentTable {
 public:
  explicit DocumentTable(std::span<const Document> entries) : entries_(entries) {}

  /// The table generated at build time from the interface build.
  static const DocumentTable& embedded();

  /// Exact lookup of a key that starts with "/".
  [[nodiscard]] const Document* find(std::string_view key) const;

  /// Resolves a request path (still percent-encoded) to the key that answers it: the path itself,
  /// then path + ".html", path + "/index.html" and finally "/index.html".
  [[nodiscard]] const Document* resolve(std::string_view request_path) const;

  /// Resolves and decompresses; empty only when not even the entry document exists or the data
  /// is corrupt.
  [[nodiscard]] std::optional<ServedDocument> serve(std::string_view request_path) const;

  [[nodiscard]] std::span<const Document> entries() const { return entries_; }

 private:
  std::span<const Document> entries_;
};

}  // namespace zentrel::documents
