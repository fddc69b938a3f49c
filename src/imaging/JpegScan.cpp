/*
 * Runs one pass of libjpeg over a file to tell whether its coded data is whole. The pass uses the
 * smallest scale and the fastest settings, because only errors matter and not the pixels. Hard
 * errors longjmp back into scan. The two end-of-data warnings only set a flag, which stops the
 * read loop. The source reads the file in 64 KiB blocks and checks the cancel before each read, so
 * a cancel surfaces as a read error.
 */
#include "imaging/JpegScan.h"

#include "imaging/DecodeCancel.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// manager must stay the first member: libjpeg hands back only the pointer to it, and the handlers
// cast that pointer to the whole struct.
struct ScanErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool endedEarly = false;
};

// Never returns to libjpeg. It jumps to the setjmp in scan, which destroys the decompressor and
// reports the file as not whole.
[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ScanErrors *>(info->err)->failed, 1);
}

// Replaces libjpeg's message output: nothing is printed, and only the two warnings below are
// recorded.
void onMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; these two are the data ending early.
    const int code = info->err->msg_code;
    // Either warning ends the read loop in scan and makes it return false, even though libjpeg
    // itself would carry on by filling the rest with grey.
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

// The file is opened and closed by jpegDecodesWhole, so there is nothing to do here.
void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<FileSource *>(info->src);
    // The cancel is checked once per block, so it takes effect at most 64 KiB of input later. The
    // read error it raises goes through onError.
    if (source->cancel && source->cancel->isCancelled())
        ERREXIT(info, JERR_FILE_READ);
    size_t read = std::fread(source->block, 1, sizeof source->block, source->file);
    // A read of zero bytes happens at the end of the file or on a read failure. A fake
    // end-of-image marker lets libjpeg stop, while the warning marks the data as ended early.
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
    // A skip longer than what is buffered uses up the buffer and refills it until the rest fits.
    // For example, skipping 100000 with 10 bytes buffered takes 10, then 65536 from one block, and
    // finally advances 34454 bytes into the next block.
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        source->fill_input_buffer(info);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
    }
}

// No C++ object with a destructor lives between setjmp and the jumps.
bool scan(FileSource &source)
{
    // Only plain C structs live here, so the longjmp from onError skips no destructor.
    jpeg_decompress_struct info;
    ScanErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    // setjmp returns nonzero only when onError jumps back here.
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The source fields are reset and set afresh for each scan.
    source.manager = {};
    source.manager.init_source = startSource;
    source.manager.fill_input_buffer = fillSource;
    source.manager.skip_input_data = skipSource;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = endSource;
    info.src = &source.manager;
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    // The 1/8 scale, the fast DCT, and no fancy upsampling or smoothing keep the work small while
    // still reading every coded byte.
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.do_block_smoothing = FALSE;
    jpeg_start_decompress(&info);
    // The 16 rows come from libjpeg's image pool and are freed by jpeg_destroy_decompress.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 16);
    while (info.output_scanline < info.output_height && !errors.endedEarly)
        jpeg_read_scanlines(&info, rows, 16);
    // jpeg_finish_decompress is skipped once the data has ended early, and the result is false
    // either way.
    if (!errors.endedEarly)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !errors.endedEarly;
}

} // namespace

bool jpegDecodesWhole(const std::filesystem::path &path, const DecodeCancel *cancel)
{
    // The source holds its 64 KiB block inline, on the stack.
    FileSource source;
    source.file = std::fopen(path.c_str(), "rb");
    if (!source.file)
        return false;
    source.cancel = cancel;
    const bool whole = scan(source);
    std::fclose(source.file);
    return whole;
}
