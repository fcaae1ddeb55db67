/*
 * Holds the built-in article menus as tables of UTF-8 title and page-file pairs, and turns them
 * once into the ArticleGroup list the menus are built from. An entry's article text joins title
 * and page file with ".htm|". ArticleTitle and ArticlePageAddress later cut that text apart again
 * with TextBefore and TextAfter, so the two formats must stay in step.
 */
#include "reference/article_pages.h"

#include "platform/text_helpers.h"

namespace lunavex::reference {
namespace {

// One menu entry as UTF-8 literals; Entries converts each field with QString::fromUtf8.
struct Row {
  const char* title;
  const char* page;
};

// "/gzzs/" pages: pinyin initials of the title; "/qtzs/" pages: a fixed
// prefix and a number of their own.
const Row kFolk[] = {
    {"百家姓", "bjx.htm"},
    {"三字经", "szj.htm"},
    {"三十六计", "sslj.htm"},
    {"容易读错音的一些字", "rydcydyxz.htm"},
    {"常用多音字表", "cydyzb.htm"},
    {"中国古代的姓氏名字号", "zggddxsmzh.htm"},
    {"中国主要亲属关系简表", "zgzyqsgxjb.htm"},
    {"古代文化常识汇编", "gdwhcshb.htm"},
    {"中国历史朝代对照简表", "zglscdgydzjb.htm"},
    {"中国古代的计时法", "zggddjsf.htm"},
    {"中国各个城市市花", "zgggcssh.htm"},
    {"中国少数民族分布简表", "zgssmzfbjb.htm"},
    {"中外重要节日简表", "zwzyjrjb.htm"},
    {"二十四节气表", "essjqb.htm"},
    {"国内长途区号表", "gnctqhb.htm"},
    {"国际长途区号表", "gjctqhb.htm"},
    {"省自治区直辖市简表", "wgszzqzxsjb.htm"},
    {"绕口令选集", "rklxj.htm"},
};

// Page names in this and the following fortune tables are stored as given; nothing derives them
// from the title.
const Row kFengShui[] = {
    {"改变运势的装修技巧", "20099252224626.htm"},
    {"通用12种风水方式", "2009925222467.htm"},
    {"六大贫贱家居风水", "200992522246122.htm"},
    {"七项阳宅应注意事项", "20099252224629.htm"},
};

const Row kFaceAndLife[] = {
    {"种种面相大剖析", "20099252224666.htm"},
    {"如何从嘴形看爱情", "20099252224610.htm"},
    {"命中注定会相亲的面相", "200992522246136.htm"},
    {"哪些人结婚后好运会跟着来", "200992522246141.htm"},
    {"吃准女人的男人面相", "200992522246140.htm"},
    {"眼睛清奇多具潜能", "20099252224661.htm"},
    {"能够逢凶化吉的面相", "20099252224611.htm"},
    {"从耳相可以看出她的感情", "20099252224674.htm"},
    {"看眼睛知秘密", "20099252224616.htm"},
    {"面相与相亲", "2009925222466.htm"},
    {"面相看出女人好与坏", "20099252224615.htm"},
    {"看面相找中意的老婆", "20099252224679.htm"},
    {"女人是否红杏出墙的面相特征", "20099252224651.htm"},
    {"相术中女人三大看点", "20099252224620.htm"},
    {"漂亮女人没有好运的面相", "200992522246108.htm"},
    {"哪种面相注定有桃花命", "200992522246109.htm"},
    {"报复心最重的女人长相", "20099252224660.htm"},
    {"男女好色的特征", "20099252224638.htm"},
    {"比男人还风流的女人面相", "20099252224639.htm"},
    {"面相揭示男人的性爱秘密", "200992522246135.htm"},
    {"从面相判断女强人", "20099252224644.htm"},
};

// Two entries share each line here; order runs left to right, then down, and that is the order the
// sub-menu shows.
const Row kFaceAndWealth[] = {
    {"人中之龙的面相特征", "200992522246111.htm"},     {"小气财神爷的手面相", "20099252224645.htm"},
    {"能吸引有钱人的面貌特征", "200992522246106.htm"}, {"你有富贵长寿的面相吗", "200992522246131.htm"},
    {"九大富贵桃花面相", "200992522246114.htm"},       {"桃花运不断的几种面相", "20099252224683.htm"},
    {"最难管理的下属面相", "20099252224654.htm"},      {"可以轻松赚钱的面相", "20099252224649.htm"},
    {"吃空老公钱财的面相", "20099252224685.htm"},      {"九种头形能看出男女性格", "20099252224653.htm"},
    {"哪些老板面相能折磨员工", "20099252224623.htm"},  {"会趁人之危的男面相", "200992522246126.htm"},
    {"面相看你是不是长舌妇", "20099252224634.htm"},    {"开运面相会生带财小孩的人", "20099252224673.htm"},
    {"改变面相增加工作运势", "20099252224659.htm"},
};

const Row kPalmistry[] = {
    {"手相学简概", "200992522246129.htm"},
    {"论五指得失", "20099252224640.htm"},
    {"成功线", "200992522246121.htm"},
    {"感情线", "200992522246117.htm"},
    {"金星带", "20099252224627.htm"},
    {"智慧线", "200992522246100.htm"},
    {"生命线", "200992522246139.htm"},
    {"婚姻线", "20099252224612.htm"},
    {"命运线", "20099252224643.htm"},
    {"手相占卜", "200992522246130.htm"},
    {"掌丘占卜", "20099252224625.htm"},
    {"指甲占卜", "20099252224621.htm"},
    {"指纹占卜", "20099252224647.htm"},
    {"姆指的占卜", "200992522246138.htm"},
    {"五指的占卜", "20099252224650.htm"},
    {"笔迹辨人格", "20099252224630.htm"},
    {"爱情花心看掌纹", "20099252224669.htm"},
    {"配偶会有外遇的手相", "20099252224676.htm"},
    {"指纹命定你的婚姻爱情", "200992522246134.htm"},
    {"一掌了然桃花运", "20099252224697.htm"},
    {"情关过不去的手相", "200992522246125.htm"},
    {"指甲扮靓靓开运法", "20099252224672.htm"},
    {"手相挑工作", "20099252224637.htm"},
    {"四种手相一辈子富裕", "20099252224687.htm"},
    {"财运手相金手指", "20099252224655.htm"},
    {"手相与性格分析", "200992522246119.htm"},
};

const Row kChangesTexts[] = {
    {"易学起源", "200992522246142.htm"},      {"周易全文", "20099252224684.htm"},
    {"称骨算命法", "2009925222464.htm"},      {"麻衣相法", "20099252224618.htm"},
    {"孝经", "200992522246115.htm"},          {"孝悌歌", "20099252224698.htm"},
    {"孝顺歌", "20099252224619.htm"},         {"亲恩歌", "20099252224693.htm"},
    {"血型测命", "20099252224682.htm"},       {"命自我立", "200992522246120.htm"},
    {"三世因果经", "200992522246116.htm"},    {"心命歌", "20099252224657.htm"},
    {"太上感应篇", "20099252224677.htm"},     {"孝道良心歌", "200992522246128.htm"},
    {"闺训千字文", "200992522246113.htm"},    {"孔子与小儿论", "20099252224662.htm"},
    {"朱子治家格言", "20099252224691.htm"},   {"百忍歌", "20099252224658.htm"},
    {"许负相法十六篇", "20099252224633.htm"}, {"达摩祖师相法秘诀", "20099252224631.htm"},
    {"神相铁关刀", "20099252224678.htm"},     {"鬼谷子神奇相法全书", "200992522246101.htm"},
};

// N is deduced from the array, so each table converts without a separate count; entries keep table
// order, which is menu order.
template <std::size_t N>
QList<ArticleEntry> Entries(const Row (&rows)[N]) {
  QList<ArticleEntry> entries;
  for (const Row& row : rows) entries.append({QString::fromUtf8(row.title), QString::fromUtf8(row.page)});
  return entries;
}

}  // namespace

// Example: title "三字经" and page "szj.htm" give "三字经.htm|szj.htm".
QString ArticleEntry::ArticleText() const { return Title + QStringLiteral(".htm|") + PageFile; }

const QList<ArticleGroup>& ArticleGroups() {
  // Built on the first call as a function-local static, initialised once and kept until exit, so
  // callers may hold the returned reference; only the first group has Fortune false.
  static const QList<ArticleGroup> groups = {
      {QStringLiteral("[&M]民俗知识"), false, Entries(kFolk)},
      {QStringLiteral("家居风水"), true, Entries(kFengShui)},
      {QStringLiteral("面相与生活"), true, Entries(kFaceAndLife)},
      {QStringLiteral("面相与财运"), true, Entries(kFaceAndWealth)},
      {QStringLiteral("手相占卜"), true, Entries(kPalmistry)},
      {QStringLiteral("易学原文"), true, Entries(kChangesTexts)},
  };
  return groups;
}

// Example: "三字经.htm|szj.htm" gives "三字经". A title holding a dot of its own is cut there, and a
// text without a dot, or one starting with it, gives "".
QString ArticleTitle(const QString& articleText) { return TextBefore(articleText, QStringLiteral(".")); }

// Example: for "三字经.htm|szj.htm" with fortune false the result is host + "/" + folder +
// "/gzzs/szj.htm"; without a "|", TextAfter drops only the text's first character.
QString ArticlePageAddress(const QString& host, const QString& folder, const QString& articleText, bool fortune) {
  return host + QLatin1Char('/') + folder + (fortune ? QStringLiteral("/qtzs/") : QStringLiteral("/gzzs/")) +
         TextAfter(articleText, QStringLiteral("|"));
}

}  // namespace lunavex::reference
