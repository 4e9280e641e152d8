/*
 * Serves a custom URI scheme to WebKit from a table of documents. Registration hands WebKit a
 * callback and the table's address; for each request the callback looks up the path and finishes
 * with either a not-found error or a 200 response that streams the body.
 */
#include "shell/wkg_scheme.hpp"

#include <gio/gio.h>

#include "shell/gobject_ptr.hpp"

namespace zentrel::shell {
namespace {

void answer(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& table = *static_cast<const documents::DocumentTable*>(user_data);
  // WebKit hands over the path still percent-encoded; the table decodes it.
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto served = table.serve(path != nullptr ? path : "");
  if (!served) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "document not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // g_bytes_new copies the body, so the stream stays valid after `served` is gone.
  GBytes* bytes = g_bytes_new(served->body.data(), served->body.size());
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
  const auto length = static_cast<gint64>(g_bytes_get_size(bytes));
  // The stream holds its own reference, so this one can go.
  g_bytes_unref(bytes);

  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_content_type(response.get(), served->content_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_document_scheme(WebKitWebContext* context, const char* scheme,
                              const documents::DocumentTable& table) {
  // Only the table's address is passed on, with no destroy callback, so `table` must outlive the
  // context.
  webkit_web_context_register_uri_scheme(context, scheme, &answer,
                                         const_cast<documents::DocumentTable*>(&table), nullptr);
}

}  // namespace zentrel::shell
