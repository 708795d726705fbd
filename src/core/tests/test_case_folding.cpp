#include "core/internal/case_folding.h"

#include <QChar>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// The core folds case and reads UTF-8 without Qt; the designators must still match as Qt's
// case-insensitive comparison matches them under Unicode 14.0, the table's version, which stays
// whichever Qt the machine carries so that a designator matches alike everywhere, and every kind
// of bad byte must be refused as Qt refuses it.
namespace {

// The code points that Unicode assigned by 14.0 and folds otherwise since (15.1: ΐ and ΰ fold to
// their canonical equivalents, the ligature ﬅ to ﬆ). Unicode 14.0 folds them to themselves.
constexpr char32_t kFoldedOtherwiseSince14[] = {0x1FD3, 0x1FE3, 0xFB05};

// How Unicode 14.0 folds the code point, read from Qt's data where later versions agree with it.
char32_t Unicode14Fold(char32_t c) {
    if (QChar::unicodeVersion(c) > QChar::Unicode_14_0 ||
        std::ranges::find(kFoldedOtherwiseSince14, c) != std::end(kFoldedOtherwiseSince14))
        return c;
    return QChar::toCaseFolded(c);
}

bool QtRefuses(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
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
    void initTestCase() { QVERIFY(QChar::currentUnicodeVersion() >= QChar::Unicode_14_0); }

    void everyCodePointFoldsAsUnicode14FoldsIt() {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            if (numtools::rtl::detail::FoldCase(c) != Unicode14Fold(c))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16)));
        }
    }

    // Rows of the folding that hold without Qt: the common ones, the ones that fold to another
    // script's letter, those whose full folding has several code points (which stay as they are)
    // and those that later Unicode versions fold otherwise.
    void knownRowsFold_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<uint>("folded");
        QTest::newRow("A") << 0x0041u << 0x0061u;
        QTest::newRow("a") << 0x0061u << 0x0061u;
        QTest::newRow("E acute") << 0x00C9u << 0x00E9u;
        QTest::newRow("micro sign") << 0x00B5u << 0x03BCu;
        QTest::newRow("long s") << 0x017Fu << 0x0073u;
        QTest::newRow("sharp s") << 0x00DFu << 0x00DFu;
        QTest::newRow("capital sharp s") << 0x1E9Eu << 0x00DFu;
        QTest::newRow("dotted capital I") << 0x0130u << 0x0130u;
        QTest::newRow("final sigma") << 0x03C2u << 0x03C3u;
        QTest::newRow("Kelvin sign") << 0x212Au << 0x006Bu;
        QTest::newRow("Ohm sign") << 0x2126u << 0x03C9u;
        QTest::newRow("Cherokee small a") << 0xAB70u << 0x13A0u;
        QTest::newRow("fullwidth A") << 0xFF21u << 0xFF41u;
        QTest::newRow("Adlam capital alif") << 0x1E900u << 0x1E922u;
        QTest::newRow("iota dialytika tonos") << 0x1FD3u << 0x1FD3u;
        QTest::newRow("upsilon dialytika tonos") << 0x1FE3u << 0x1FE3u;
        QTest::newRow("long s t ligature") << 0xFB05u << 0xFB05u;
    }
    void knownRowsFold() {
        QFETCH(uint, code);
        QFETCH(uint, folded);
        QCOMPARE(static_cast<uint>(numtools::rtl::detail::FoldCase(code)), folded);
    }

    void everyCodePointDecodesToItself() {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const auto decoded = numtools::rtl::detail::DecodeStrictUtf8(Utf8Of(c));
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
        QTest::newRow("noncharacter") << QByteArray("\xef\xbf\xbf");
        QTest::newRow("ascii then cut") << QByteArray("pm\xc3");
    }
    void badBytesAreRefusedAsQtRefusesThem() {
        QFETCH(QByteArray, bytes);
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(!numtools::rtl::detail::DecodeStrictUtf8(view).has_value(), QtRefuses(view));
    }

    // Short random byte strings drawn mostly from the bytes that start or continue a sequence.
    void randomBytesAreRefusedAsQtRefusesThem() {
        std::mt19937 random(23);
        const std::string alphabet =
            "a\x80\xbf\xc2\xc3\xdf\xe0\xed\xef\xf0\xf4\xf5\xa0\x9f\x90\x8f";
        std::uniform_int_distribution<std::size_t> length(1, 5);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        for (int round = 0; round < 200'000; ++round) {
            std::string bytes(length(random), '\0');
            for (char& byte : bytes)
                byte = alphabet[pick(random)];
            if (!numtools::rtl::detail::DecodeStrictUtf8(bytes).has_value() != QtRefuses(bytes))
                QFAIL(qPrintable(QByteArray::fromStdString(bytes).toHex(' ')));
        }
    }
};

QTEST_APPLESS_MAIN(TestCaseFolding)
#include "test_case_folding.moc"
