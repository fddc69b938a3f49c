#include "imaging/JpegDecoder.h"

#include "imaging/DecodeCancel.h"

#include <vips/vips8>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace {

struct ScanErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool endedEarly = false;
};

[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ScanErrors *>(info->err)->failed, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; these two are the data ending early.
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF))
        reinterpret_cast<ScanErrors *>(info->err)->endedEarly = true;
}

// The file in blocks, as libjpeg's own stdio source reads it, but failing
// once the scan is cancelled.
struct FileSource {
    jpeg_source_mgr manager;
    std::FILE *file;
    const DecodeCancel *cancel;
    JOCTET block[64 * 1024];
};

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<FileSource *>(info->src);
    if (source->cancel && source->cancel->isCancelled())
        ERREXIT(info, JERR_FILE_READ);
    size_t read = std::fread(source->block, 1, sizeof source->block, source->file);
    if (read == 0) {
        // As libjpeg does at the end of a file: warn, and end the data.
        WARNMS(info, JWRN_JPEG_EOF);
        source->block[0] = 0xFF;
        source->block[1] = JPEG_EOI;
        read = 2;
    }
    source->manager.next_input_byte = source->block;
    source->manager.bytes_in_buffer = read;
    return TRUE;
}

void skipSource(j_decompress_ptr info, long count)
{
    jpeg_source_mgr *source = info->src;
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        source->fill_input_buffer(info);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
    }
}

// What one pass of libjpeg over a file does and makes.
struct Pass {
    FileSource source;
    int scaleDenominator = 8;
    bool keepPixels = false; // else a quick pass that only proves the data whole
    // Made when the pixels are kept:
    VipsImage *pixels = nullptr;
    JOCTET *profile = nullptr;
    unsigned profileLength = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};

// The colour space as the image library's loader names it; CMYK that Adobe
// software wrote is stored inverted.
VipsInterpretation interpretationOf(const jpeg_decompress_struct &info, bool &inverted)
{
    inverted = info.out_color_space == JCS_CMYK && info.saw_Adobe_marker;
    switch (info.out_color_space) {
    case JCS_GRAYSCALE: return VIPS_INTERPRETATION_B_W;
    case JCS_CMYK: return VIPS_INTERPRETATION_CMYK;
    default: return VIPS_INTERPRETATION_sRGB;
    }
}

// No C++ object with a destructor lives between setjmp and the jumps.
bool run(Pass &pass)
{
    jpeg_decompress_struct info;
    ScanErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    pass.source.manager = {};
    pass.source.manager.init_source = startSource;
    pass.source.manager.fill_input_buffer = fillSource;
    pass.source.manager.skip_input_data = skipSource;
    pass.source.manager.resync_to_restart = jpeg_resync_to_restart;
    pass.source.manager.term_source = endSource;
    info.src = &pass.source.manager;
    if (pass.keepPixels)
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    pass.storedWidth = int(info.image_width);
    pass.storedHeight = int(info.image_height);
    info.scale_num = 1;
    info.scale_denom = unsigned(pass.scaleDenominator);
    if (!pass.keepPixels) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
        info.do_block_smoothing = FALSE;
    }
    jpeg_start_decompress(&info);
    // libjpeg rounds a scaled side up, the image library down: its loader
    // leaves out the last, partly covered row and column.
    const int keptWidth = std::max(1, std::min(int(info.output_width), pass.storedWidth / pass.scaleDenominator));
    const int keptHeight = std::max(1, std::min(int(info.output_height), pass.storedHeight / pass.scaleDenominator));
    bool inverted = false;
    if (pass.keepPixels) {
        jpeg_read_icc_profile(&info, &pass.profile, &pass.profileLength);
        pass.pixels = vips_image_new_memory();
        vips_image_init_fields(pass.pixels, keptWidth, keptHeight, info.output_components, VIPS_FORMAT_UCHAR,
                               VIPS_CODING_NONE, interpretationOf(info, inverted), 1.0, 1.0);
        if (vips_image_write_prepare(pass.pixels) != 0)
            ERREXIT(&info, JERR_OUT_OF_MEMORY);
    }
    JSAMPARRAY scratch = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   info.output_width * info.output_components, 16);
    const size_t keptBytes = size_t(keptWidth) * info.output_components;
    while (info.output_scanline < info.output_height && !errors.endedEarly) {
        if (!pass.keepPixels) {
            jpeg_read_scanlines(&info, scratch, 16);
            continue;
        }
        // Rows past the kept height are still decoded: all of the data is read.
        const int y = int(info.output_scanline);
        const bool fullRow = y < keptHeight && keptWidth == int(info.output_width);
        JSAMPROW row = fullRow ? VIPS_IMAGE_ADDR(pass.pixels, 0, y) : scratch[0];
        jpeg_read_scanlines(&info, &row, 1);
        if (y >= keptHeight)
            continue;
        JSAMPROW kept = VIPS_IMAGE_ADDR(pass.pixels, 0, y);
        if (!fullRow)
            std::copy(row, row + keptBytes, kept);
        if (inverted)
            std::transform(kept, kept + keptBytes, kept, [](JSAMPLE value) { return JSAMPLE(255 - value); });
    }
    if (!errors.endedEarly)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !errors.endedEarly;
}

// One pass over the file; false when it cannot be opened or does not decode whole.
bool runOnFile(const std::filesystem::path &path, const DecodeCancel *cancel, Pass &pass)
{
    pass.source.file = std::fopen(path.c_str(), "rb");
    if (!pass.source.file)
        return false;
    pass.source.cancel = cancel;
    const bool whole = run(pass);
    std::fclose(pass.source.file);
    return whole && !(cancel && cancel->isCancelled());
}

} // namespace

bool jpegDecodesWhole(const std::filesystem::path &path, const DecodeCancel *cancel)
{
    auto pass = std::make_unique<Pass>();
    return runOnFile(path, cancel, *pass);
}

vips::VImage decodeJpeg(const std::filesystem::path &path, int shrink, int orientation, const DecodeCancel *cancel)
{
    auto pass = std::make_unique<Pass>();
    pass->scaleDenominator = shrink;
    pass->keepPixels = true;
    const bool whole = runOnFile(path, cancel, *pass);
    const std::unique_ptr<JOCTET, void (*)(void *)> profile(pass->profile, std::free);
    if (!whole || !pass->pixels) {
        if (pass->pixels)
            g_object_unref(pass->pixels);
        throw vips::VError(path.native() + ": the JPEG data is damaged or ends early");
    }
    vips::VImage image(pass->pixels);
    if (profile)
        vips_image_set_blob_copy(image.get_image(), VIPS_META_ICC_NAME, profile.get(), pass->profileLength);
    if (orientation != 1)
        image.set(VIPS_META_ORIENTATION, orientation);
    return image;
}
