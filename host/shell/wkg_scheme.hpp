#pragma once

#include <webkit2/webkit2.h>

#include "documents/document_table.hpp"

namespace zentrel::shell {

/// Answers every request on `scheme` from the document table.
void register_document_scheme(WebKitWebContext* context, const char* scheme,
                              const documents::DocumentTable& table);

}  // namespace zentrel::shell
