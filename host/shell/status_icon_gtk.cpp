#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <array>
#include <optional>

#include "shell/gobject_ptr.hpp"
#include "shell/status_icon.hpp"

namespace zentrel::shell {
namespace {

/// The indicator without its XEmbed fallback: where no StatusNotifier host is there, the window
/// stays the way in instead of a tray icon drawn by this process.
GType panel_only_indicator_type() {
  static gsize type = 0;
  if (g_once_init_enter(&type)) {
    const GTypeInfo info{
        .class_size = sizeof(AppIndicatorClass),
        .base_init = nullptr,
        .base_finalize = nullptr,
        .class_init =
            [](gpointer klass, gpointer) {
              auto* indicator = static_cast<AppIndicatorClass*>(klass);
              indicator->fallback = [](AppIndicator*) -> GtkStatusIcon* { return nullptr; };
              indicator->unfallback = [](AppIndicator*, GtkStatusIcon*) {};
            },
        .class_finalize = nullptr,
        .class_data = nullptr,
        .instance_size = sizeof(AppIndicator),
        .n_preallocs = 0,
        .instance_init = nullptr,
        .value_table = nullptr,
    };
    g_once_init_leave(&type, g_type_register_static(APP_INDICATOR_TYPE, "ZentrelPanelIndicator",
                                                    &info, GTypeFlags{}));
  }
  return static_cast<GType>(type);
}

/// A panel icon exported by the indicator library as a StatusNotifierItem, with its menu as a
/// com.canonical.dbusmenu tree. The menu is built once and updated in place, so the panel sees
/// changed properties rather than a new tree.
class IndicatorStatusIcon final : public StatusIcon {
 public:
  IndicatorStatusIcon(const std::string& id, const std::string& title,
                      const std::filesystem::path& icon_folder, StatusMenuHandler on_item)
      : on_item_(std::move(on_item)),
        indicator_(adopt(APP_INDICATOR(g_object_new(
            panel_only_indicator_type(), "id", id.c_str(), "category", "ApplicationStatus",
            "icon-name", status_icon_name(StatusIconPhase::kIdle).c_str(), nullptr)))),
        // Sinking the new menu's floating reference makes it ours.
        menu_(adopt(GTK_MENU(g_object_ref_sink(gtk_menu_new())))) {
    if (!icon_folder.empty()) {
      app_indicator_set_icon_theme_path(indicator_.get(), icon_folder.c_str());
    }
    app_indicator_set_title(indicator_.get(), title.c_str());

    status_ = gtk_menu_item_new_with_label("");
    gtk_widget_set_sensitive(status_, FALSE);
    append(status_);
    append(gtk_separator_menu_item_new());
    for (std::size_t i = 0; i < items_.size(); ++i) {
      items_[i] = gtk_menu_item_new_with_label("");
      g_object_set_data(G_OBJECT(items_[i]), "zentrel-item", GINT_TO_POINTER(i));
      g_signal_connect(items_[i], "activate", G_CALLBACK(on_activate), this);
      append(items_[i]);
    }
    // A middle click on the icon shows the window, as the first item does.
    app_indicator_set_secondary_activate_target(indicator_.get(), item(StatusMenuItem::kShow));
    // The indicator registers with the panel only once it has a menu.
    app_indicator_set_menu(indicator_.get(), menu_.get());
    app_indicator_set_status(indicator_.get(), APP_INDICATOR_STATUS_ACTIVE);
  }

  ~IndicatorStatusIcon() override {
    for (GtkWidget* widget : items_) g_signal_handlers_disconnect_by_data(widget, this);
    app_indicator_set_status(indicator_.get(), APP_INDICATOR_STATUS_PASSIVE);
    gtk_widget_destroy(GTK_WIDGET(menu_.get()));
  }
  IndicatorStatusIcon(const IndicatorStatusIcon&) = delete;
  IndicatorStatusIcon& operator=(const IndicatorStatusIcon&) = delete;

  void show(const StatusMenu& menu) override {
    if (shown_ && menu == *shown_) return;
    gtk_menu_item_set_label(GTK_MENU_ITEM(status_), menu.status.c_str());
    set(StatusMenuItem::kShow, menu.labels.show, true);
    set(StatusMenuItem::kStart, menu.labels.start, menu.items.start);
    set(StatusMenuItem::kStop, menu.labels.stop, menu.items.stop);
    set(StatusMenuItem::kBreakNow, menu.labels.break_now, menu.items.break_now);
    set(StatusMenuItem::kSnooze, menu.labels.snooze, menu.items.snooze);
    set(StatusMenuItem::kQuit, menu.labels.quit, true);
    if (!shown_ || shown_->phase != menu.phase || shown_->status != menu.status) {
      app_indicator_set_icon_full(indicator_.get(), status_icon_name(menu.phase).c_str(),
                                  menu.status.c_str());
    }
    shown_ = menu;
  }

 private:
  static void on_activate(GtkMenuItem* widget, gpointer self) {
    const auto index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "zentrel-item"));
    static_cast<IndicatorStatusIcon*>(self)->on_item_(static_cast<StatusMenuItem>(index));
  }

  GtkWidget* item(StatusMenuItem which) const { return items_[static_cast<std::size_t>(which)]; }

  void set(StatusMenuItem which, const std::string& label, bool visible) const {
    gtk_menu_item_set_label(GTK_MENU_ITEM(item(which)), label.c_str());
    gtk_widget_set_visible(item(which), visible);
  }

  void append(GtkWidget* widget) const {
    gtk_widget_show(widget);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), widget);
  }

  StatusMenuHandler on_item_;
  GObjectPtr<AppIndicator> indicator_;
  GObjectPtr<GtkMenu> menu_;
  GtkWidget* status_ = nullptr;  // owned by the menu, as are the items
  // In the order of StatusMenuItem.
  std::array<GtkWidget*, 6> items_{};
  std::optional<StatusMenu> shown_;
};

}  // namespace

std::unique_ptr<StatusIcon> make_status_icon(const std::string& id, const std::string& title,
                                             const std::filesystem::path& icon_folder,
                                             StatusMenuHandler on_item) {
  return std::make_unique<IndicatorStatusIcon>(id, title, icon_folder, std::move(on_item));
}

}  // namespace zentrel::shell
