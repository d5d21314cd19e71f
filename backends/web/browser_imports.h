#pragma once
// The page's functions the game calls, implemented in canvas_library.js and linked into the
// browser build (--js-library). Strings are UTF-8 and NUL-terminated; sizes in device pixels.

#include <cstddef>
#include <cstdint>

extern "C" {
// canvas
void tn_canvas_picture(int32_t image, const char* pictureJson, int width, int height);
void tn_canvas_text(int32_t image, const char* textJson, int width, int height);
void tn_canvas_drop(int32_t image);
// Writes advance, ink left, right, top, bottom (pixels) of the text in that style.
void tn_canvas_measure(float px, int bold, int italic, const char* text, float* out);
// Writes the font's ascent and descent at that style.
void tn_canvas_font_height(float px, int bold, int italic, float* out);
// The frame's commands drawn whole (no regions), or only inside the regions (four integers
// each: x0, y0, x1, y1).
void tn_canvas_draw(const void* commands, int count, float red, float green, float blue,
                    float alpha, float fieldX, float fieldY, float fieldWidth, float fieldHeight,
                    const void* regions, int regionCount);

// preferences in the browser's local storage: read returns 1 and a malloc'ed text in *out (its
// length, NULs included, in *length) when something is stored, 0 when nothing is, -1 with a
// malloc'ed reason in *out when the storage refuses; write, keep_copy and move_aside return 0
// or a malloc'ed reason, keep_copy and move_aside a malloc'ed "where" in their last argument.
int tn_storage_read(char** out, int* length);
char* tn_storage_write(const char* bytes, size_t length);
char* tn_storage_keep_copy(const char* bytes, size_t length, char** keptAt);
char* tn_storage_move_aside(char** movedTo);
int tn_storage_available();

// year, month, day, hour, minute, second of the browser's local time
void tn_local_time(int* out);

// sound: the output's rate (0 without WebAudio); the seconds queued ahead of what plays now,
// below 0 while the output does not run (browsers start it suspended); mono samples queued
// after what is queued.
int tn_audio_open();
double tn_audio_queued();
void tn_audio_queue(const float* samples, int frames);

// platform services
void tn_open_url(const char* url);
void tn_keep_screen_on(int on);
// 1 when the browser can vibrate the phone (navigator.vibrate); the pattern is milliseconds on,
// off, on...
int tn_can_vibrate();
void tn_vibrate(const int32_t* pattern, int count);
void tn_log(int level, const char* line);
}
