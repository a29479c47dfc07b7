#pragma once
// Menus by their position in the bar, from 1, and items by their position in
// their menu, from 1; item 0 stands for the menu itself.

namespace curvola {

inline constexpr int whole_menu = 0;

// The platform's default bar, as start-up finds it.
namespace default_menu {
inline constexpr int file_item_count = 3;  // Print, Save and Exit
inline constexpr int view = 3;
inline constexpr int state = 4;
inline constexpr int window = 5;
inline constexpr int help = 6;
}  // namespace default_menu

// The bar that start-up leaves.
inline constexpr int file_menu = 1;
inline constexpr int edit_menu = 2;
inline constexpr int graph_menu = 3;

namespace file_item {
inline constexpr int print_superzoom = 1;
inline constexpr int print_window = 2;
inline constexpr int save = 3;
inline constexpr int main_menu = 4;
}  // namespace file_item

namespace edit_item {
inline constexpr int select_all = 1;
inline constexpr int copy = 2;
inline constexpr int pause = 3;
}  // namespace edit_item

namespace graph_item {
inline constexpr int graph_2d = 1;
inline constexpr int zoom = 2;
inline constexpr int superzoom = 3;
}  // namespace graph_item

}  // namespace curvola
