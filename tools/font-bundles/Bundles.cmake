# The font bundles of the downloadable scripts, one line each: bundle base | font asset name | font file | face in
# the file | Debian package. The bundle base is the file name the script table downloads (Gurmukhi's is spelled
# "notosansgumukhi"); the three CJK bundles each carry the whole collection and name their face in it.
set(noto_core /usr/share/fonts/truetype/noto)
set(noto_cjk /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(QUILBO_FONT_BUNDLES
  "notosansdisplay|NotoSansDisplay-Regular|${noto_core}/NotoSansDisplay-Regular.ttf|0|fonts-noto-core"
  "notosansarabic|NotoSansArabic-Regular|${noto_core}/NotoSansArabic-Regular.ttf|0|fonts-noto-core"
  "notosansdevanagari|NotoSansDevanagari-Regular|${noto_core}/NotoSansDevanagari-Regular.ttf|0|fonts-noto-core"
  "notosansethiopic|NotoSansEthiopic-Regular|${noto_core}/NotoSansEthiopic-Regular.ttf|0|fonts-noto-core"
  "notosansarmenian|NotoSansArmenian-Regular|${noto_core}/NotoSansArmenian-Regular.ttf|0|fonts-noto-core"
  "notosansbengali|NotoSansBengali-Regular|${noto_core}/NotoSansBengali-Regular.ttf|0|fonts-noto-core"
  "notosanssc|NotoSansSC-Regular|${noto_cjk}|2|fonts-noto-cjk"
  "notosanstc|NotoSansTC-Regular|${noto_cjk}|3|fonts-noto-cjk"
  "notosanskorean|NotoSansKorean-Regular|${noto_cjk}|1|fonts-noto-cjk"
  "notosansgeorgian|NotoSansGeorgian-Regular|${noto_core}/NotoSansGeorgian-Regular.ttf|0|fonts-noto-core"
  "notosansgujarati|NotoSansGujarati-Regular|${noto_core}/NotoSansGujarati-Regular.ttf|0|fonts-noto-core"
  "notosanshebrew|NotoSansHebrew-Regular|${noto_core}/NotoSansHebrew-Regular.ttf|0|fonts-noto-core"
  "notosanskannada|NotoSansKannada-Regular|${noto_core}/NotoSansKannada-Regular.ttf|0|fonts-noto-core"
  "notosansmalayalam|NotoSansMalayalam-Regular|${noto_core}/NotoSansMalayalam-Regular.ttf|0|fonts-noto-core"
  "notosansgumukhi|NotoSansGurmukhi-Regular|${noto_core}/NotoSansGurmukhi-Regular.ttf|0|fonts-noto-core"
  "notosanssinhala|NotoSansSinhala-Regular|${noto_core}/NotoSansSinhala-Regular.ttf|0|fonts-noto-core"
  "notosanstamil|NotoSansTamil-Regular|${noto_core}/NotoSansTamil-Regular.ttf|0|fonts-noto-core"
  "notosanstelugu|NotoSansTelugu-Regular|${noto_core}/NotoSansTelugu-Regular.ttf|0|fonts-noto-core"
  "notosansthai|NotoSansThai-Regular|${noto_core}/NotoSansThai-Regular.ttf|0|fonts-noto-core"
  "notosanslao|NotoSansLao-Regular|${noto_core}/NotoSansLao-Regular.ttf|0|fonts-noto-core"
  "notosanskhmer|NotoSansKhmer-Regular|${noto_core}/NotoSansKhmer-Regular.ttf|0|fonts-noto-core"
)
