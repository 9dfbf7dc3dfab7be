/*
 * Hands out GL textures for sprites and labels, making each on first request and reusing it
 * afterwards. SpriteTextures::Get takes one of three routes: the sprite's own pixels, a page
 * picture, or a packaged file shared by path. Picture loads finish outside this code, so later Get
 * calls ask for their state, and loading_ counts those not yet seen to end. For labels, BeginFrame
 * must run before a frame's first Get, and DropUnused sets the frame number that Get stamps on
 * entries.
 */
#include "engine/backend/web/gl_textures.h"

#include <emscripten.h>

#include <array>

#include "engine/backend/web/web_js.h"

namespace engine::web {
namespace {

// Frames a text picture may go unused before it is freed (about four seconds at 30 fps).
constexpr long kKeepUnusedFrames = 120;
// Milliseconds of a frame after which it makes no new text pictures.
constexpr double kNewTextBudgetMs = 6;

// The new texture is still bound on return; the pixel upload in SpriteTextures::Get relies on
// that.
GLuint NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Pictures of any size: no mipmaps, edges clamped (what WebGL 1 allows for them).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

GlTexture SpriteTextures::Get(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite->rgba.empty()) {
        PixelTexture& entry = pixels_[sprite.get()];
        // The map is keyed by address, and a new sprite can be allocated where a dead one stood.
        // The expired weak pointer reveals that, and the old texture is refilled. A live sprite is
        // uploaded once, so later changes to its pixels would not show.
        if (entry.name == 0 || entry.sprite.expired()) {
            if (entry.name == 0)
                entry.name = NewTexture();
            else
                glBindTexture(GL_TEXTURE_2D, entry.name);
            entry.sprite = sprite;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite->width, sprite->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, sprite->rgba.data());
        }
        return {entry.name, sprite->width, sprite->height};
    }
    if (sprite->filePath.empty())
        return {};
    if (sprite->filePath.starts_with(kPagePicturePrefix))
        return FromPage(sprite);
    FileTexture& file = FromFile(*sprite);
    // Asked only until the load ends, so loading_ drops once per file. A failed file keeps -1 and
    // draws nothing until Clear, with no second try.
    if (file.state == 0) {
        file.state = tx_image_state(file.name);
        if (file.state != 0)
            --loading_;
    }
    if (file.state != 1)
        return {};
    return {file.name, sprite->width, sprite->height};
}

// Kept with the sprite like pixels, loaded like a file.
GlTexture SpriteTextures::FromPage(const std::shared_ptr<const Sprite>& sprite) {
    PixelTexture& entry = pixels_[sprite.get()];
    if (entry.name == 0 || entry.sprite.expired()) {
        // A dead sprite's unfinished load still counts in loading_, so it is taken off before the
        // new load is added.
        if (entry.name == 0)
            entry.name = NewTexture();
        else if (entry.state == 0)
            --loading_;
        entry.sprite = sprite;
        entry.state = 0;
        tx_image_load(entry.name, sprite->filePath.c_str());
        ++loading_;
    }
    if (entry.state == 0) {
        entry.state = tx_image_state(entry.name);
        if (entry.state != 0)
            --loading_;
    }
    return entry.state == 1 ? GlTexture{entry.name, sprite->width, sprite->height} : GlTexture{};
}

SpriteTextures::FileTexture& SpriteTextures::FromFile(const Sprite& sprite) {
    auto [it, added] = files_.try_emplace(sprite.filePath);
    if (added) {
        it->second.name = NewTexture();
        tx_image_load(it->second.name, sprite.filePath.c_str());
        ++loading_;
    }
    return it->second;
}

void SpriteTextures::DropUnused() {
    // Only pixels_ is swept; file textures stay until Clear.
    std::erase_if(pixels_, [this](const auto& item) {
        if (!item.second.sprite.expired())
            return false;
        // A page picture can go before its load ends. Left counted, it would keep WebBackend
        // redrawing every frame.
        if (item.second.state == 0)
            --loading_;
        tx_image_forget(item.second.name);
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

void SpriteTextures::Clear() {
    for (auto& [path, file] : files_) {
        tx_image_forget(file.name);
        glDeleteTextures(1, &file.name);
    }
    for (auto& [sprite, pixels] : pixels_) {
        tx_image_forget(pixels.name);
        glDeleteTextures(1, &pixels.name);
    }
    files_.clear();
    pixels_.clear();
    loading_ = 0;
}

void TextTextures::BeginFrame() {
    frameStartMs_ = emscripten_get_now();
    deferred_ = 0;
}

GlTexture TextTextures::Get(const render::TextKey& key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // The budget is checked before the work, so a label begun at 5.9 ms still finishes and may
        // overrun it. Nothing is cached for a label put off, so the next Get tries again.
        if (emscripten_get_now() - frameStartMs_ > kNewTextBudgetMs) {
            ++deferred_;
            return {};
        }
        Entry entry;
        entry.texture.name = NewTexture();
        std::array<int, 2> size{};
        const int align = key.alignment == TextAlign::Left    ? 0
                          : key.alignment == TextAlign::Right ? 2
                                                              : 1;
        tx_text_render(entry.texture.name, key.text.c_str(), FontStack(key.face), key.fontSize,
                       static_cast<int>(key.letterSpacing), align, size.data());
        entry.texture.width = size[0];
        entry.texture.height = size[1];
        it = cache_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    // A picture without width stays cached, so it is not rendered again on each call, but the
    // caller gets name 0.
    return it->second.texture.width > 0 ? it->second.texture : GlTexture{};
}

void TextTextures::DropUnused(long frame) {
    frame_ = frame;
    std::erase_if(cache_, [frame](const auto& item) {
        // An entry last used in frame 10 survives frame 130 (120 apart) and is freed at 131.
        if (frame - item.second.lastUsed <= kKeepUnusedFrames)
            return false;
        glDeleteTextures(1, &item.second.texture.name);
        return true;
    });
}

void TextTextures::Clear() {
    for (auto& [key, entry] : cache_)
        glDeleteTextures(1, &entry.texture.name);
    cache_.clear();
}

const char* FontStack(render::FontFace face) {
    switch (face) {
        case render::FontFace::Korean:
            return "'Noto Sans CJK KR', 'Noto Sans KR', 'Apple SD Gothic Neo', 'Malgun Gothic', "
                   "'NanumGothic', 'Noto Sans CJK SC', 'PingFang SC', sans-serif";
        case render::FontFace::TraditionalChinese:
            return "'Noto Sans CJK TC', 'Noto Sans TC', 'PingFang TC', 'Microsoft JhengHei', "
                   "'Noto Sans CJK KR', 'Apple SD Gothic Neo', 'Malgun Gothic', sans-serif";
        // Leaves for the list at the end, which also serves a value outside the enum.
        case render::FontFace::SimplifiedChinese:
            break;
    }
    return "'Noto Sans CJK SC', 'Noto Sans SC', 'PingFang SC', 'Hiragino Sans GB', "
           "'Microsoft YaHei', 'Noto Sans CJK KR', 'Apple SD Gothic Neo', 'Malgun Gothic', "
           "sans-serif";
}

}  // namespace engine::web
