/*
 * Loads textures and shares them by key, so that asking twice for one picture gives the same
 * object. The functions that add textures ask getTextureForKey first and load only on a miss.
 * Files are stored under their full path and raw images under the caller's key. Each map entry
 * stands for one reference, taken when the texture is stored and released when the entry goes. The
 * map has no lock, so the worker threads of addImages fill in their own jobs and leave the map to
 * the calling thread.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// Allocated once and never deleted, so the pointer stays valid even for code that runs during
// static destruction.
TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) {
        return cached;
    }
    const std::string path = FileUtils::getInstance()->getFullPath(file);
    if (path.empty()) {
        log("TextureCache: image file not found: %s", file.c_str());
        return nullptr;
    }
    Image* image = Image::createWithFile(path);
    if (!image) {
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(image);
    if (!texture) {
        log("TextureCache: cannot make a texture of %s", file.c_str());
        return nullptr;
    }
    texture->retain();
    // Stored under the resolved path, not the name passed in, so different names that resolve to
    // one file share a texture.
    _textures[path] = texture;
    return texture;
}

size_t TextureCache::addImages(const std::vector<std::string>& files) {
    struct Job {
        std::string file;
        std::string path;  // "" when cached already or not found
        SDL_Surface* native = nullptr;
        std::string reason;  // why decoding failed
    };
    // One slot per file, sized before the threads start and never resized: the workers hold
    // references into it, and each writes only to the slots it has taken.
    std::vector<Job> jobs(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        jobs[i].file = files[i];
        if (!getTextureForKey(files[i])) {
            jobs[i].path = FileUtils::getInstance()->getFullPath(files[i]);
        }
    }
    // The decoders' one-time set-up runs here, not racing in the workers.
    Image::prepareDecoders();
    // Each worker decodes a picture and converts it to the textures' format,
    // straight from the decoder's surface, then takes the next one.
    std::atomic<size_t> next{0};
    // The atomic counter gives each index to exactly one thread. With 3 jobs and 2 threads,
    // indices 0 to 2 are worked on, then the threads draw 3 and 4 and stop.
    const auto work = [&jobs, &next] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            if (job.path.empty()) {
                continue;
            }
            SDL_Surface* decoded = Image::decodeFile(job.path, job.reason);
            job.native = Texture::toNativeSurface(decoded);
            if (decoded) {
                SDL_FreeSurface(decoded);
                if (!job.native) {
                    // SDL keeps its error text per thread, so it has to be copied here, in the
                    // thread where the conversion failed.
                    job.reason = SDL_GetError();
                }
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown. The result is kept within 1 to
    // 8: 0 gives 1, 16 gives 8.
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 3 files on 8 cores start 2 extra threads,
    // and an empty list starts none.
    for (size_t i = 1; i < std::min<size_t>(jobs.size(), cores); ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others and this one do the rest
        }
    }
    work();
    // The workers use jobs and next, both locals of this function, so they must end before the
    // results are read or the function returns.
    for (std::thread& worker : workers) {
        worker.join();
    }

    size_t loaded = 0;
    for (Job& job : jobs) {
        if (job.path.empty()) {
            // Cached already, or missing: addImage says which.
            loaded += addImage(job.file) != nullptr ? 1 : 0;
        } else if (_textures.count(job.path)) {
            ++loaded;  // the same file twice in the list
            // Both jobs had a path when the workers started, so the picture was decoded twice. No
            // texture took this second surface, so it is freed here.
            if (job.native) {
                SDL_FreeSurface(job.native);
            }
        } else if (!job.native) {
            log("Image: cannot decode %s: %s", job.path.c_str(), job.reason.c_str());
        } else if (Texture* texture = Texture::createWithNativeSurface(job.native)) {
            // The texture owns the surface from here on. A failed creation has freed it already,
            // so neither case frees it in this loop.
            texture->retain();
            _textures[job.path] = texture;
            ++loaded;
        }
    }
    return loaded;
}

// On a hit the image is ignored. The key is stored as it stands, without being resolved to a path.
Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture* cached = getTextureForKey(key)) {
        return cached;
    }
    Texture* texture = Texture::createWithImage(image);
    if (!texture) {
        return nullptr;
    }
    texture->retain();
    _textures[key] = texture;
    return texture;
}

// The exact key is tried first, so a raw image's name wins over a file that the same name would
// resolve to. The second lookup is skipped when the path equals the key, as it would only repeat
// the first.
Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance()->getFullPath(key);
    if (!path.empty() && path != key) {
        it = _textures.find(path);
        if (it != _textures.end()) {
            return it->second;
        }
    }
    return nullptr;
}

// A linear search by pointer. A texture stored under several keys yields whichever the unordered
// map reaches first.
std::string TextureCache::getKeyForTexture(const Texture* texture) const {
    for (const auto& [key, value] : _textures) {
        if (value == texture) {
            return key;
        }
    }
    return {};
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            Texture* doomed = it->second;
            // The entry goes before the release, which may destroy the texture, so the map never
            // holds a dangling pointer. Only the first matching entry is removed.
            _textures.erase(it);
            doomed->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture* texture = getTextureForKey(key)) {
        removeTexture(texture);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means the cache's own reference is the last one.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before anything is released, so code run by a texture's destruction would
    // find an empty cache instead of a half-released one.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) {
        entry.second->release();
    }
}

}  // namespace engine
