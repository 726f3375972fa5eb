/*
 * Loads a PNG stored as a resource of type 10 and turns it into a 32-bit DIB section. Decode
 * passes the raw bytes through a WIC stream, decoder, first frame and format converter, and scales
 * by dpi/96 unless dpi is 96. LoadPngResource then copies the pixels into the DIB. Any failure
 * gives an empty Picture.
 */
#include "winkit/png_picture.h"

#include "winkit/com_apartment.h"

#include <wincodec.h>

namespace winkit {

namespace {
ComPtr<IWICBitmapSource> Decode(IWICImagingFactory* factory, const void* data, DWORD size, int dpi) {
    // Returned on every failure, so the caller only has to check for an empty source.
    ComPtr<IWICBitmapSource> none;
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), size)))
        return none;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnLoad, decoder.put())))
        return none;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put()))) return none;
    ComPtr<IWICFormatConverter> converter;
    // Premultiplied BGRA is the layout that GdiAlphaBlend with AC_SRC_ALPHA expects.
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return none;
    ComPtr<IWICBitmapSource> result;
    // At 96 DPI the converter is returned as it is, with no scaling step.
    if (dpi == 96) {
        converter->QueryInterface(IID_PPV_ARGS(result.put()));
        return result;
    }
    UINT width = 0, height = 0;
    converter->GetSize(&width, &height);
    ComPtr<IWICBitmapScaler> scaler;
    // A 32 by 32 picture at 144 DPI becomes MulDiv(32, 144, 96) = 48 by 48.
    if (FAILED(factory->CreateBitmapScaler(scaler.put())) ||
        FAILED(scaler->Initialize(converter.get(), MulDiv(static_cast<int>(width), dpi, 96),
                                  MulDiv(static_cast<int>(height), dpi, 96), WICBitmapInterpolationModeFant)))
        return none;
    scaler->QueryInterface(IID_PPV_ARGS(result.put()));
    return result;
}
}  // namespace

Picture LoadPngResource(HINSTANCE module, const char* name, int dpi) {
    Picture picture;
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // A missing or unloadable resource gives an empty picture before COM is touched.
    if (!data) return picture;
    // Callers need not have joined COM; this joins for the decoding when they have not.
    ComApartment com;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))))
        return picture;
    ComPtr<IWICBitmapSource> source = Decode(factory.get(), data, SizeofResource(module, found), dpi);
    UINT width = 0, height = 0;
    // A zero width or height counts as a failure too.
    if (!source || FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0) return picture;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as WIC writes rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueHbitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return picture;
    // Four bytes per 32-bit pixel, with no row padding needed; a 48 by 48 picture needs 192 bytes
    // per row and 9216 in all.
    const UINT stride = width * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return picture;
    picture.bitmap = std::move(bitmap);  // nothing can fail after this
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    return picture;
}

}  // namespace winkit
