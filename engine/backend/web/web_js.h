#pragma once

// The functions of web_library.js. Strings are UTF-8; a returned char* was allocated with
// malloc and is the caller's to free (null for "none").
extern "C" {
void tx_fetch_boot(const char* url);
// Tells the page the game cannot start, and why.
void tx_fail(const char* message);
char* tx_query_param(const char* name);
// The value of `name` in the page's fragment ("#name=value"), taken out of the address, or null;
// allocated with malloc.
char* tx_take_fragment_param(const char* name);
// Has the page call the exported tx_fragment_changed() when its fragment changes.
void tx_watch_fragment();
char* tx_browser_language();
int tx_online();
// navigator.vibrate: 1 when the browser took the vibration, 0 where it cannot vibrate.
int tx_vibrate(int milliseconds);
void tx_install_page_hooks();
void tx_first_frame();
// Calls the exported tx_animation_frame() at every animation frame of the page from now on
// (a frame that throws ends them, as a crashed game should).
void tx_request_frames();
void tx_log(int level, const char* message);  // 0 info, 1 warning, 2 error

void tx_fit_canvas(float* bufferAndCssSize);

void tx_image_load(unsigned texture, const char* url);
int tx_image_state(unsigned texture);
void tx_image_forget(unsigned texture);
void tx_text_render(unsigned texture, const char* text, const char* fonts, int size, int spacing,
                    int align, int* widthHeight);

void tx_audio_play(const char* url, float volume);
// Fetches and decodes the clip at `url` once the page has its audio context.
void tx_audio_prepare(const char* url);

int tx_store_probe(char** message);
char* tx_store_get(const char* key);
int tx_store_set(const char* key, const char* value, char** message);

// Has the browser encode the canvas area (x, y from the top-left, in buffer pixels) as a PNG at
// sharedWidth x sharedHeight, and keep it at thumbWidth x thumbHeight as the page picture
// `name` (a sprite's filePath, kPagePicturePrefix first). 0 when the canvas could not be read.
int tx_capture(int x, int y, int width, int height, int sharedWidth, int sharedHeight,
               int thumbWidth, int thumbHeight, const char* name);
void tx_bind_capture(const char* fingerprint);
int tx_has_blob(const char* fingerprint);
int tx_share(const char* text, const char* fingerprint, const char* mime, const char* name,
             const unsigned char* bytes, int size);
// 1 when the text went to the clipboard or a copy was asked for (the browser may still refuse
// it later, which is logged); 0 when the page has no way to copy.
int tx_clipboard_write(const char* text);
// The page's address without its fragment, allocated with malloc.
char* tx_page_address();
void tx_open_url(const char* url);

// The accessibility layer beside the canvas: shows the screen's outline (ScreenMirror's
// format; its buttons call the exported tx_reader_press(id)), and a polite announcement.
void tx_reader_outline(const char* outline);
void tx_reader_announce(const char* text);

// Starts a fetch (`post` 1: a POST of `body` as JSON) that is aborted after `timeoutMs`.
void tx_http_send(int id, int post, const char* url, const char* body, int timeoutMs);
// Takes one finished fetch: its id, its status (0: no answer) and its body (or why no answer
// came), malloc'd. 0 when none has finished.
int tx_http_take(int* id, int* status, char** text);
}
