// The SDL, SDL_ttf and fontconfig functions the front end calls, defined here for the glowgate
// program, which does not link those libraries: each finds the real function on its first call
// (see sdl_libraries.h). The compiler checks every one against the libraries' own headers; a
// front-end call missing here fails to link, naming the function to add.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/backend/sdl/sdl_libraries.h"

// Defines a function under the library's own name that passes its arguments on. `real` is a
// function-local static, so the lookup runs once, even with several threads calling first, and
// later calls cost only the jump. Symbol searches the opened libraries' handles, so it finds their
// function and not this one, and it aborts instead of returning null. decltype takes the pointer
// type from the header's declaration. Params and args carry their own parentheses, which keeps
// their commas inside one macro argument: SDL_NumJoysticks with () and () ends in `return real
// ();`. Returning a void call is valid C++, so void functions need no second macro.
#define GLOWGATE_FORWARD(ret, name, params, args)                                                      \
  ret name params {                                                                                    \
    static const auto real = reinterpret_cast<decltype(&name)>(engine::SdlLibraries::Symbol(#name)); \
    return real args;                                                                                  \
  }

extern "C" {

// SDL
GLOWGATE_FORWARD(int, SDL_BuildAudioCVT, (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
GLOWGATE_FORWARD(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
GLOWGATE_FORWARD(SDL_Surface *, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
GLOWGATE_FORWARD(SDL_Surface *, SDL_CreateRGBSurfaceWithFormatFrom, (void *pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format))
GLOWGATE_FORWARD(SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
GLOWGATE_FORWARD(SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
GLOWGATE_FORWARD(SDL_Texture *, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
GLOWGATE_FORWARD(SDL_Texture *, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface * surface), (renderer, surface))
GLOWGATE_FORWARD(SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
GLOWGATE_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
GLOWGATE_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
GLOWGATE_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
GLOWGATE_FORWARD(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect * rect, Uint32 color), (dst, rect, color))
GLOWGATE_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
GLOWGATE_FORWARD(void, SDL_GameControllerClose, (SDL_GameController *gamecontroller), (gamecontroller))
GLOWGATE_FORWARD(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController *gamecontroller), (gamecontroller))
GLOWGATE_FORWARD(SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
GLOWGATE_FORWARD(int, SDL_GameControllerRumble, (SDL_GameController *gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms), (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
GLOWGATE_FORWARD(const char *, SDL_GetError, (), ())
GLOWGATE_FORWARD(SDL_Texture *, SDL_GetRenderTarget, (SDL_Renderer *renderer), (renderer))
GLOWGATE_FORWARD(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo * info), (renderer, info))
GLOWGATE_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h), (renderer, w, h))
GLOWGATE_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
GLOWGATE_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
GLOWGATE_FORWARD(SDL_bool, SDL_IntersectRect, (const SDL_Rect * A, const SDL_Rect * B, SDL_Rect * result), (A, B, result))
GLOWGATE_FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
GLOWGATE_FORWARD(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
GLOWGATE_FORWARD(Uint32, SDL_MapRGBA, (const SDL_PixelFormat * format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))
GLOWGATE_FORWARD(int, SDL_NumJoysticks, (), ())
GLOWGATE_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
GLOWGATE_FORWARD(int, SDL_QueryTexture, (SDL_Texture * texture, Uint32 * format, int *access, int *w, int *h), (texture, format, access, w, h))
GLOWGATE_FORWARD(void, SDL_Quit, (), ())
GLOWGATE_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
GLOWGATE_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
GLOWGATE_FORWARD(int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect), (renderer, texture, srcrect, dstrect))
GLOWGATE_FORWARD(int, SDL_RenderCopyF, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect), (renderer, texture, srcrect, dstrect))
GLOWGATE_FORWARD(int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
GLOWGATE_FORWARD(int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect * rect), (renderer, rect))
GLOWGATE_FORWARD(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
GLOWGATE_FORWARD(int, SDL_RenderGeometry, (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
GLOWGATE_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
GLOWGATE_FORWARD(int, SDL_RenderReadPixels, (SDL_Renderer * renderer, const SDL_Rect * rect, Uint32 format, void *pixels, int pitch), (renderer, rect, format, pixels, pitch))
GLOWGATE_FORWARD(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
GLOWGATE_FORWARD(int, SDL_RenderSetViewport, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
GLOWGATE_FORWARD(SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
GLOWGATE_FORWARD(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
GLOWGATE_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
GLOWGATE_FORWARD(int, SDL_SetRenderTarget, (SDL_Renderer *renderer, SDL_Texture *texture), (renderer, texture))
GLOWGATE_FORWARD(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
GLOWGATE_FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
GLOWGATE_FORWARD(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
GLOWGATE_FORWARD(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
GLOWGATE_FORWARD(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch), (texture, rect, pixels, pitch))
GLOWGATE_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
GLOWGATE_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
// SDL_ttf
GLOWGATE_FORWARD(void, TTF_CloseFont, (TTF_Font *font), (font))
GLOWGATE_FORWARD(int, TTF_FontAscent, (const TTF_Font *font), (font))
GLOWGATE_FORWARD(int, TTF_FontHeight, (const TTF_Font *font), (font))
GLOWGATE_FORWARD(int, TTF_FontLineSkip, (const TTF_Font *font), (font))
GLOWGATE_FORWARD(int, TTF_GetFontKerningSizeGlyphs32, (TTF_Font *font, Uint32 previous_ch, Uint32 ch), (font, previous_ch, ch))
GLOWGATE_FORWARD(int, TTF_GlyphMetrics32, (TTF_Font *font, Uint32 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance), (font, ch, minx, maxx, miny, maxy, advance))
GLOWGATE_FORWARD(int, TTF_Init, (), ())
GLOWGATE_FORWARD(TTF_Font *, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
GLOWGATE_FORWARD(void, TTF_Quit, (), ())
GLOWGATE_FORWARD(SDL_Surface *, TTF_RenderGlyph32_Blended, (TTF_Font *font, Uint32 ch, SDL_Color fg), (font, ch, fg))
GLOWGATE_FORWARD(SDL_Surface *, TTF_RenderUTF8_Blended_Wrapped, (TTF_Font *font, const char *text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength))
GLOWGATE_FORWARD(void, TTF_SetFontWrappedAlign, (TTF_Font *font, int align), (font, align))
// fontconfig
GLOWGATE_FORWARD(FcBool, FcConfigSubstitute, (FcConfig *config, FcPattern *p, FcMatchKind kind), (config, p, kind))
GLOWGATE_FORWARD(void, FcDefaultSubstitute, (FcPattern *pattern), (pattern))
GLOWGATE_FORWARD(void, FcFini, (), ())
GLOWGATE_FORWARD(FcPattern *, FcFontMatch, (FcConfig *config, FcPattern *p, FcResult *result), (config, p, result))
GLOWGATE_FORWARD(FcBool, FcInit, (), ())
GLOWGATE_FORWARD(FcPattern *, FcNameParse, (const FcChar8 *name), (name))
GLOWGATE_FORWARD(void, FcPatternDestroy, (FcPattern *p), (p))
GLOWGATE_FORWARD(FcResult, FcPatternGetString, (const FcPattern *p, const char *object, int n, FcChar8 ** s), (p, object, n, s))

}  // extern "C"
