#pragma once

namespace windows {

// The texts and keys of the system windows, as the game and its texts spell them.
namespace keys {

inline constexpr const char* CONNECTION_ERROR_WIN_LOCK = "OpenConnectionErrorWindow";
inline constexpr const char* NO_CONNECTION_WIN_LOCK = "OpenNoConnectionWindow";

inline constexpr const char* TITLE_SUFFIX = "_title";
inline constexpr const char* DESC_SUFFIX = "_desc";
inline constexpr const char* OK = "ok";
inline constexpr const char* ATTENTION = "attention";
inline constexpr const char* NO_FREE_SPACE = "no_free_space";
inline constexpr const char* NO_CONNECTION_TITLE = "no_connection_title";
inline constexpr const char* NO_CONNECTION_DESC = "no_connection_desc";
inline constexpr const char* UPDATE_GAME_TITLE = "update_game_title";
inline constexpr const char* UPDATE_GAME_DESC = "update_game_desc";
inline constexpr const char* UPDATE = "update";
inline constexpr const char* COMING_SOON_TITLE = "coming_soon_title";
inline constexpr const char* COMING_SOON_DESC = "coming_soon_desc";
// The log parameter naming an error window's text key.
inline constexpr const char* LOG_KEY = "key";

// Shown while the texts have not loaded.
inline constexpr const char* FALLBACK_ERROR_TITLE = "Error";
inline constexpr const char* FALLBACK_OK = "Ok";
inline constexpr const char* FALLBACK_SERVER_ERROR = "Server error!";
inline constexpr const char* FALLBACK_CONNECTION_TITLE = "Connection error";
inline constexpr const char* FALLBACK_CONNECTION_DESC = "Internet connection required";

} // namespace keys

} // namespace windows
