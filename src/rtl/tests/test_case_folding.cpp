/*
 * Holds the core's own case folding and strict UTF-8 decoder to Qt's behaviour, with Qt as the
 * reference. Two tests walk the code points up to U+10FFFF without the surrogates. Two more
 * compare only whether a byte string is refused, first on chosen sequences and then on random
 * ones.
 */
#include "core/internal/case_folding.h"

#include <QChar>
#include <QStringDecoder>
#include <QTest>

#include <random>
#include <string>
#include <string_view>

// The core folds case and reads UTF-8 without Qt; the designators must still match exactly as
// Qt's case-insensitive comparison matched them, on every code point and every kind of bad byte.
namespace {

// Stateless makes a sequence cut off at the end an error instead of something kept for a next
// call, and ConvertInitialBom keeps a leading byte order mark as a character.
bool QtRefuses(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // decode() only prepares the work; the conversion to QString runs it, so hasError() has to be
    // asked after this line.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), std::ssize(bytes)));
    return decoder.hasError();
}

std::string Utf8Of(char32_t c) {
    return QStringView(QChar::fromUcs4(c)).toUtf8().toStdString();
}

} // namespace

class TestCaseFolding : public QObject {
    Q_OBJECT

private slots:
    void everyCodePointFoldsAsQtFoldsIt() {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            if (rtl::detail::FoldCase(c) != QChar::toCaseFolded(c))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16)));
        }
    }

    void everyCodePointDecodesToItself() {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            // U+FEFF is among these code points, so a decoder that swallowed a leading byte order
            // mark would fail here.
            const auto decoded = rtl::detail::DecodeStrictUtf8(Utf8Of(c));
            if (!decoded || *decoded != std::u32string(1, c))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16)));
        }
    }

    void badBytesAreRefusedAsQtRefusesThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lone continuation") << QByteArray("\x80");
        QTest::newRow("cut two-byte") << QByteArray("\xc3");
        QTest::newRow("cut three-byte") << QByteArray("\xe2\x82");
        QTest::newRow("cut four-byte") << QByteArray("\xf0\x9f\x98");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
        QTest::newRow("overlong C1") << QByteArray("\xc1\xbf");
        QTest::newRow("overlong three-byte") << QByteArray("\xe0\x80\xaf");
        QTest::newRow("overlong four-byte") << QByteArray("\xf0\x80\x80\xaf");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
        QTest::newRow("F5 lead") << QByteArray("\xf5\x80\x80\x80");
        QTest::newRow("FF") << QByteArray("\xff");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf");
        // Well-formed, unlike most rows: these bytes are U+FFFF, which
        // everyCodePointDecodesToItself requires the decoder to accept.
        QTest::newRow("noncharacter") << QByteArray("\xef\xbf\xbf");
        QTest::newRow("ascii then cut") << QByteArray("pm\xc3");
    }
    void badBytesAreRefusedAsQtRefusesThem() {
        QFETCH(QByteArray, bytes);
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(!rtl::detail::DecodeStrictUtf8(view).has_value(), QtRefuses(view));
    }

    // Short random byte strings drawn mostly from the bytes that start or continue a sequence.
    void randomBytesAreRefusedAsQtRefusesThem() {
        // The fixed seed draws the same strings on each run, so a failure can be repeated.
        std::mt19937 random(23);
        const std::string alphabet =
            "a\x80\xbf\xc2\xc3\xdf\xe0\xed\xef\xf0\xf4\xf5\xa0\x9f\x90\x8f";
        std::uniform_int_distribution<std::size_t> length(1, 5);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        for (int round = 0; round < 200'000; ++round) {
            std::string bytes(length(random), '\0');
            for (char& byte : bytes)
                byte = alphabet[pick(random)];
            // Compares refusal with refusal: the first ! applies to has_value() alone, before the
            // !=.
            if (!rtl::detail::DecodeStrictUtf8(bytes).has_value() != QtRefuses(bytes))
                QFAIL(qPrintable(QByteArray::fromStdString(bytes).toHex(' ')));
        }
    }
};

QTEST_APPLESS_MAIN(TestCaseFolding)
#include "test_case_folding.moc"
