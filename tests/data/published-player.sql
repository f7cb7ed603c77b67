-- A player's rows as the published game wrote them (scripts/play-demo.txt up to the return
-- two hours later, then away again: shells waiting, a plan made, a photo filed), for the
-- tables of published-schema.sql. Every row must still be there after the file is upgraded.

INSERT INTO master VALUES(1,'1.0.0',0,0,'20261223');
INSERT INTO toy VALUES(1,'小皮球','软软的彩色皮球，祖鲁瓦最爱追着它滚来滚去。','toy_ball',100,0,2001,1,'img/thumb_toy_ball.png','toy_ball/toy_ball',1,2);
INSERT INTO toy VALUES(2,'跳绳','结实的麻绳，适合跳一跳、甩一甩，也能练练拳脚。','toy_rope',200,0,2002,1,'img/thumb_toy_rope.png','toy_rope/toy_rope',0,2);
INSERT INTO toy VALUES(3,'沙滩遮阳伞','大大的条纹伞，撑开就有一片凉快的树荫。','toy_parasol',300,0,2003,1,'img/thumb_toy_parasol.png','toy_parasol/toy_parasol',0,3);
INSERT INTO toy VALUES(4,'下午茶套装','精致的茶壶配上茶杯，一起来享受悠闲的下午茶吧。','toy_teaset_1',15,1,2004,1,'img/thumb_toy_teaset_1.png','toy_teaset_1/toy_teaset_1',1,2);
INSERT INTO toy VALUES(5,'迷你茶杯','小巧的茶杯，刚好装下一口暖暖的红茶。','toy_teaset_0',150,0,2005,1,'img/thumb_toy_teaset_0.png','toy_teaset_0/toy_teaset_0',1,1);
INSERT INTO toy VALUES(6,'小水桶','装满海水的小水桶，可以玩水，也可以堆沙子。','toy_bucket',120,0,2006,1,'img/thumb_toy_bucket.png','toy_bucket/toy_bucket',1,1);
INSERT INTO toy VALUES(7,'果汁吧台','摆满水果的小吧台，随时都能榨一杯鲜果汁。','toy_juce_0',400,0,2007,1,'img/thumb_toy_juce_0.png','toy_juce_0/toy_juce_0',0,3);
INSERT INTO toy VALUES(8,'沙堡','层层叠叠的大沙堡，住得下好几只祖鲁瓦。','toy_sandcastle',30,1,2008,2,'img/thumb_toy_sandcastle.png','toy_sandcastle/toy_sandcastle',0,4);
INSERT INTO toy VALUES(9,'贝壳风铃','用贝壳串成的风铃，海风吹过就叮叮作响。','toy_windchime',180,0,2009,1,'img/thumb_toy_windchime.png','toy_windchime/toy_windchime',1,1);
INSERT INTO toy VALUES(10,'游泳圈','鲜艳的游泳圈，躺在上面晒太阳最舒服了。','toy_swimring',250,0,2010,1,'img/thumb_toy_swimring.png','toy_swimring/toy_swimring',0,2);
INSERT INTO toy VALUES(11,'海星靠垫','海星形状的软靠垫，靠上去就不想起来。','toy_cushion',220,0,2011,1,'img/thumb_toy_cushion.png','toy_cushion/toy_cushion',0,2);
INSERT INTO toy VALUES(12,'充气泳池','圆滚滚的充气泳池，大家一起来泡泡水吧。','toy_pool',40,1,2012,2,'img/thumb_toy_pool.png','toy_pool/toy_pool',0,5);
INSERT INTO toy VALUES(13,'吊床','挂在两根柱子间的吊床，摇啊摇就睡着了。','toy_hammock',500,0,2013,1,'img/thumb_toy_hammock.png','toy_hammock/toy_hammock',0,3);
INSERT INTO toy VALUES(14,'冲浪板','帅气的冲浪板，等着海浪来的时候先在上面练练平衡。','toy_surfboard',450,0,2014,1,'img/thumb_toy_surfboard.png','toy_surfboard/toy_surfboard',0,2);
INSERT INTO toy VALUES(15,'滑梯','从高高的台子上一下子滑下来，好刺激！','toy_slide',35,1,2015,1,'img/thumb_toy_slide.png','toy_slide/toy_slide',0,3);
INSERT INTO toy VALUES(16,'纸风车','彩色的纸风车，风一吹就转个不停。','toy_pinwheel',160,0,2016,1,'img/thumb_toy_pinwheel.png','toy_pinwheel/toy_pinwheel',1,1);
INSERT INTO toy VALUES(17,'小木船','停在沙滩上的小木船，坐上去假装出海吧。','toy_boat',50,1,2017,2,'img/thumb_toy_boat.png','toy_boat/toy_boat',0,4);
INSERT INTO toy VALUES(18,'秋千','木头做的秋千，荡得高高的就能看到远处的海。','toy_swing',600,0,2018,1,'img/thumb_toy_swing.png','toy_swing/toy_swing',0,2);
INSERT INTO toy VALUES(19,'积木','五颜六色的积木，可以搭成城堡，也可以搭成灯塔。','toy_blocks',200,0,2019,1,'img/thumb_toy_blocks.png','toy_blocks/toy_blocks',1,2);
INSERT INTO toy VALUES(20,'弹簧摇摇马','一按就弹起来的摇摇马，骑上去一蹦一跳。','toy_supring',25,1,2020,1,'img/thumb_toy_supring.png','toy_supring/toy_supring',0,1);
INSERT INTO toy VALUES(21,'蹦床','弹性十足的蹦床，跳得比海鸥还要高。','toy_trampoline',45,1,2021,2,'img/thumb_toy_trampoline.png','toy_trampoline/toy_trampoline',0,4);
INSERT INTO toy VALUES(22,'望远镜','黄铜色的小望远镜，可以看到海上的船和远方的小岛。','toy_telescope',350,0,2022,1,'img/thumb_toy_telescope.png','toy_telescope/toy_telescope',1,1);
INSERT INTO toy VALUES(23,'糖果罐','装满彩色糖果的玻璃罐，打开盖子就甜甜的。','toy_candyjar',280,0,2023,1,'img/thumb_toy_candyjar.png','toy_candyjar/toy_candyjar',1,2);
INSERT INTO toy VALUES(24,'双人沙发','两个座位的小沙发，适合好朋友一起坐。','toy_sofa_2',20,1,2024,1,'img/thumb_toy_sofa_2.png','toy_sofa_2/toy_sofa_2',0,2);
INSERT INTO toy VALUES(25,'四人沙发','宽宽的大沙发，四只祖鲁瓦也坐得下。','toy_sofa_4',60,1,2025,2,'img/thumb_toy_sofa_4.png','toy_sofa_4/toy_sofa_4',0,4);
INSERT INTO toy VALUES(26,'单人沙发','只有一个座位的软沙发，一个人也能舒舒服服。','toy_sofa_1',300,0,2026,1,'img/thumb_toy_sofa_1.png','toy_sofa_1/toy_sofa_1',0,1);
INSERT INTO toy VALUES(27,'三人沙发','三个座位的沙发，中间的位置最抢手。','toy_sofa_3',40,1,2027,1,'img/thumb_toy_sofa_3.png','toy_sofa_3/toy_sofa_3',0,3);
INSERT INTO toy VALUES(28,'小灯塔','红白相间的小灯塔，晚上会亮起温暖的光。','toy_lighthouse',80,1,2028,2,'img/thumb_toy_lighthouse.png','toy_lighthouse/toy_lighthouse',0,5);
INSERT INTO food VALUES(1,'小鱼干','晒得香喷喷的小鱼干，吃不完也不会坏，随时都能添。','food_001',0,0,2,3001,2,10,20,60,180);
INSERT INTO food VALUES(2,'青花鱼罐','油浸的青花鱼罐头，一次买三份，祖鲁瓦们会多待一会儿。','food_002',100,0,4,3002,4,16,30,90,360);
INSERT INTO food VALUES(3,'豪华海鲜拼盘','满满一大盘海鲜，香味能飘到很远很远，稀有的祖鲁瓦也会被吸引过来。','food_003',10,1,6,3003,6,24,40,120,720);
INSERT INTO blubby VALUES(1,'噗噗','圆滚滚的粉色祖鲁瓦，最喜欢追着皮球跑，是露台的第一位客人。','_001',1,'0','0','0',0,23,0,'1','1',1,1,'放一个小皮球，它就会滚着过来。');
INSERT INTO blubby VALUES(2,'圆圆','总是笑眯眯的黄色祖鲁瓦，喜欢在阴凉处发呆。','_002',0,'0','0','0',0,23,0,'3','1',2,1,'它喜欢躲在遮阳伞下乘凉。');
INSERT INTO blubby VALUES(3,'泡泡','会吐泡泡的蓝色祖鲁瓦，一开心就冒出一串泡泡。','_003',1,'0','0','0',0,23,0,'6','2',3,1,'它喜欢和小水桶里的水玩耍。');
INSERT INTO blubby VALUES(4,'咕噜','肚子总在咕噜咕噜叫的绿色祖鲁瓦，闻到香味就会出现。','_004',0,'0','0','0',0,23,0,'8','2',4,1,'听说它在沙堡里藏了零食。');
INSERT INTO blubby VALUES(5,'小沙','身上总沾着沙子的米色祖鲁瓦，是堆沙高手。','_005',1,'0','0','0',0,23,0,'9','1',5,1,'风铃一响，它就会循声而来。');
INSERT INTO blubby VALUES(6,'贝贝','背着一只小贝壳的橙色祖鲁瓦，害羞时会缩进壳里。','_006',0,'0','0','0',0,23,0,'10','1',6,1,'它喜欢套着游泳圈漂一漂。');
INSERT INTO blubby VALUES(7,'浪花','只在白天出现的白色祖鲁瓦，跑起来像一朵小浪花。','_007',1,'0','0','0',6,18,0,'11','1',7,1,'白天才能见到它哦。');
INSERT INTO blubby VALUES(8,'星星','夜里才出来的紫色祖鲁瓦，身上有星星一样的斑点。','_008',0,'0','0','0',18,23,0,'13','2',8,1,'天黑以后，它会在吊床上看星星。');
INSERT INTO blubby VALUES(9,'祖鲁瓦妈妈','大大的、温柔的祖鲁瓦妈妈。她来吃饭的时候，其他祖鲁瓦都会乖乖让开。','_009',1,'0','0','0',0,23,0,'0','3',9,2,'食物快吃完时，用心准备的食物会把她吸引过来。');
INSERT INTO blubby VALUES(10,'海苔','深绿色的祖鲁瓦，身体软软的，像一片海苔。','_010',0,'0','0','0',0,23,0,'14','2',10,1,'冲浪板上常能看到它在晒太阳。');
INSERT INTO blubby VALUES(11,'蓝蓝','像天空一样湛蓝的祖鲁瓦，喜欢看风车转。','_011',1,'0','0','0',0,23,1,'16','1',11,1,'露台扩建之后，它才会来玩。');
INSERT INTO blubby VALUES(12,'拳击手阿拳','戴着拳击手套的祖鲁瓦，每天都在练习跳绳。','_012',0,'0','0','0',0,23,0,'2','3',12,2,'放一根跳绳，它就会来训练。');
INSERT INTO blubby VALUES(13,'毛毛','毛茸茸的灰色祖鲁瓦，摸起来像一团棉花。','_013',1,'0','0','0',0,23,0,'17','1',13,1,'它喜欢坐在小木船里摇啊摇。');
INSERT INTO blubby VALUES(14,'软软','果冻一样透明的祖鲁瓦，只有在水边才会出现。','_014',0,'12,17','0','0',0,23,0,'12','2',14,1,'只有充气泳池或小木船才能吸引它。');
INSERT INTO blubby VALUES(15,'啾啾','小鸟一样会啾啾叫的祖鲁瓦，是噗噗的好朋友。','_015',1,'0','0','1,20',0,23,0,'18','1',15,1,'和噗噗成为好朋友后，它才会来。');
INSERT INTO blubby VALUES(16,'小橙','橙子味的祖鲁瓦，走到哪里都有一股清香。','_016',0,'0','0','0',0,23,2,'19','3',16,1,'露台再大一些，它就会出现。');
INSERT INTO blubby VALUES(17,'闪闪','全身闪着金光的神秘祖鲁瓦，只在深夜出现。','_017',1,'0','0','0',19,23,0,'21','3',17,3,'深夜的露台上，也许能看到一道金光。');
INSERT INTO blubby VALUES(18,'小王子','戴着小王冠的祖鲁瓦，骑着摇摇马巡视露台。','_018',0,'0','0','0',0,23,1,'20','3',18,2,'它最爱骑弹簧摇摇马。');
INSERT INTO blubby VALUES(19,'呼呼','总在打瞌睡的祖鲁瓦，清晨才会醒来一会儿。','_019',1,'0','0','0',0,8,0,'22','1',19,1,'清早的时候才能见到它。');
INSERT INTO blubby VALUES(20,'传说之露露','传说中守护这片海的祖鲁瓦，很少有人见过它。','_020',0,'0','0','9,50',0,23,3,'15','3',20,3,'和祖鲁瓦妈妈很要好、露台又足够大的时候，传说就会成真。');
INSERT INTO blubby VALUES(21,'糖糖','甜甜的粉紫色祖鲁瓦，口袋里总装着糖。','_021',1,'0','0','0',0,23,0,'23','2',21,1,'糖果罐的盖子一打开，它就来了。');
INSERT INTO blubby VALUES(22,'米米','爱喝茶的小个子祖鲁瓦，总是端着一只茶杯。','_022',0,'4,5','0','0',0,23,0,'5','1',22,1,'只有摆上茶具，它才会来喝茶。');
INSERT INTO blubby VALUES(23,'叮当','挂着小铃铛的祖鲁瓦，和圆圆、泡泡都是好朋友。','_023',1,'0','0','2,30,3,30',0,23,0,'28','2',23,2,'圆圆和泡泡都和你很要好时，它就会来。');
INSERT INTO blubby VALUES(24,'女仆小咪','穿着围裙的祖鲁瓦，在果汁吧台帮大家榨果汁。','_024',0,'0','0','0',0,23,1,'7','2',24,2,'果汁吧台需要一位帮手。');
INSERT INTO blubby VALUES(25,'乐乐','爱唱歌的祖鲁瓦，一坐下来就开始哼歌。','_025',1,'0','0','0',0,23,0,'24','1',25,1,'它喜欢坐在双人沙发上唱歌。');
INSERT INTO blubby VALUES(26,'双子','形影不离的一对双胞胎祖鲁瓦，总是一起坐在沙发上。','_026',0,'24,25,26,27','0','0',0,23,0,'25','2',26,2,'只有沙发才能让它们俩一起坐下来。');
INSERT INTO blubby VALUES(27,'豆豆','小小的褐色祖鲁瓦，喜欢在宽敞的地方打滚。','_027',1,'0','0','0',0,23,4,'26','1',27,1,'露台扩建到最大时，它才会来。');
INSERT INTO blubby VALUES(28,'雪糕','冰凉凉的白色祖鲁瓦，只在最热的午后出现。','_028',0,'0','0','0',12,16,0,'27','3',28,2,'中午到下午的时候，它会出来纳凉。');
INSERT INTO blubby VALUES(29,'抱抱宝宝','还不会走路的祖鲁瓦宝宝，总要被抱着才肯出门。','_029',1,'0','0','0',0,23,0,'11','1',29,1,'它只会出现在露台右边靠近屋子的地方。');
INSERT INTO blubby VALUES(30,'绅士先生','戴着礼帽和单片眼镜的祖鲁瓦，每天下午都要喝茶。','_030',0,'0','0','0',14,18,0,'4','2',30,2,'下午茶时间摆上茶具，它就会优雅地出现。');
INSERT INTO blubby VALUES(31,'海狮阿狮','会用鼻子顶球的海狮祖鲁瓦，表演时会得意地拍手。','_031',1,'0','0','0',0,23,2,'1','2',31,2,'露台扩建后，它会来表演顶球。');
INSERT INTO expandion VALUES(1,'露台扩建 第一期','铺上新的木地板，露台向右边延伸，可以摆放更多玩具。','expansion_lv1.png',100,1);
INSERT INTO expandion VALUES(2,'露台扩建 第二期','加建一段栏杆和台阶，更多祖鲁瓦会来做客。','expansion_lv2.png',100,1);
INSERT INTO expandion VALUES(3,'露台扩建 第三期','露台延伸到沙滩边，连传说中的祖鲁瓦都可能出现。','expansion_lv3.png',300,1);
INSERT INTO expandion VALUES(4,'露台扩建 第四期','露台变成了海边最宽敞的地方，所有祖鲁瓦都欢迎你。','expansion_lv4.png',500,1);
INSERT INTO treasure VALUES(1,'噗噗的小铃铛','噗噗挂在脖子上的小铃铛，跑起来叮当响。','img/treasure_001.png',1001);
INSERT INTO treasure VALUES(2,'圆圆的太阳帽','圆圆怕晒，出门总戴着这顶草帽。','img/treasure_002.png',1002);
INSERT INTO treasure VALUES(3,'彩虹泡泡水','吹出来的泡泡会映出小小的彩虹。','img/treasure_003.png',1003);
INSERT INTO treasure VALUES(4,'咕噜的零食袋','装着各种小零食的布袋，总是鼓鼓的。','img/treasure_004.png',1004);
INSERT INTO treasure VALUES(5,'沙粒玻璃瓶','装满白色细沙的小玻璃瓶。','img/treasure_005.png',1005);
INSERT INTO treasure VALUES(6,'贝贝的备用贝壳','贝贝小心收藏的另一只漂亮贝壳。','img/treasure_006.png',1006);
INSERT INTO treasure VALUES(7,'浪花发夹','浪花形状的蓝色小发夹。','img/treasure_007.png',1007);
INSERT INTO treasure VALUES(8,'星星夜灯','会发出柔和星光的小夜灯。','img/treasure_008.png',1008);
INSERT INTO treasure VALUES(9,'妈妈的围裙','祖鲁瓦妈妈做饭时系着的花围裙。','img/treasure_009.png',1009);
INSERT INTO treasure VALUES(10,'海苔卷','海苔亲手卷的小饭团，香喷喷的。','img/treasure_010.png',1010);
INSERT INTO treasure VALUES(11,'蓝色玻璃珠','透明的蓝色玻璃珠，对着阳光会闪闪发亮。','img/treasure_011.png',1011);
INSERT INTO treasure VALUES(12,'冠军腰带','阿拳在海滩拳击大赛上赢得的腰带。','img/treasure_012.png',1012);
INSERT INTO treasure VALUES(13,'毛线球','毛毛掉下的毛搓成的小毛线球。','img/treasure_013.png',1013);
INSERT INTO treasure VALUES(14,'水母抱枕','软软的、凉凉的水母形状抱枕。','img/treasure_014.png',1014);
INSERT INTO treasure VALUES(15,'啾啾的羽毛','啾啾送给好朋友的一根软羽毛。','img/treasure_015.png',1015);
INSERT INTO treasure VALUES(16,'橙子香包','装着晒干橙皮的小香包。','img/treasure_016.png',1016);
INSERT INTO treasure VALUES(17,'金色星砂','闪闪走过的地方留下的金色星砂。','img/treasure_017.png',1017);
INSERT INTO treasure VALUES(18,'小王冠','小王子的金色王冠，有一点点歪。','img/treasure_018.png',1018);
INSERT INTO treasure VALUES(19,'呼呼的睡帽','尖尖的睡帽，顶上有个小绒球。','img/treasure_019.png',1019);
INSERT INTO treasure VALUES(20,'传说的海螺','贴在耳边能听到远古海浪声的海螺。','img/treasure_020.png',1020);
INSERT INTO treasure VALUES(21,'棒棒糖','糖糖最舍不得吃的彩虹棒棒糖。','img/treasure_021.png',1021);
INSERT INTO treasure VALUES(22,'米米的茶叶罐','装着香香茶叶的小铁罐。','img/treasure_022.png',1022);
INSERT INTO treasure VALUES(23,'叮当的铃铛串','一串大大小小的铃铛，一摇就叮叮当当。','img/treasure_023.png',1023);
INSERT INTO treasure VALUES(24,'果汁杯','小咪最拿手的三色果汁，杯口插着小伞。','img/treasure_024.png',1024);
INSERT INTO treasure VALUES(25,'乐乐的口琴','乐乐随身带着的银色口琴。','img/treasure_025.png',1025);
INSERT INTO treasure VALUES(26,'成对的手链','双子各戴一条、一模一样的手链。','img/treasure_026.png',1026);
INSERT INTO treasure VALUES(27,'豆豆的小豆袋','装着圆豆子的小布袋，捏起来沙沙响。','img/treasure_027.png',1027);
INSERT INTO treasure VALUES(28,'雪糕棍','写着“再来一根”的雪糕棍。','img/treasure_028.png',1028);
INSERT INTO treasure VALUES(29,'宝宝的奶嘴','抱抱宝宝离不开的小奶嘴。','img/treasure_029.png',1029);
INSERT INTO treasure VALUES(30,'绅士的礼帽','绅士先生的黑色礼帽，擦得一尘不染。','img/treasure_030.png',1030);
INSERT INTO treasure VALUES(31,'阿狮的小红球','阿狮表演时顶的那只小红球。','img/treasure_031.png',1031);
INSERT INTO parameter VALUES(1,3,1,30,100,30,'70,25,5','6,12,24','8,15,30','30,2|60,3|120,4|99999,5','0,0|4,100|8,80|12,40|99,0','3,0|8,120|14,90|20,60|99,0','5,0|12,140|20,120|30,80|99,0',50,10,5,3,60,'29,2|99,4|100,6','看一小段视频，就能得到3个珍珠贝哦！
要现在看吗？','谢谢观看！
请收下3个珍珠贝。','谢谢你的分享！
请收下珍珠贝作为谢礼。','喜欢这个海边露台吗？
写下你的评价，就送你珍珠贝哦！','谢谢你的评价！
请收下珍珠贝作为谢礼。','拍到了很棒的照片！
点一下祖鲁瓦，看看它的相册吧。','点“相册”按钮，
就能看到为它拍的所有照片。','海边有一座小小的房子，
房子前面是一片空荡荡的露台。','听说这片海边住着一种叫“祖鲁瓦”的
神奇小生物。','祖鲁瓦很害羞，
只在没有人看着的时候悄悄出来玩。','只要在露台上放好玩具和食物，
它们就会趁你不在时来做客。','玩得开心的祖鲁瓦，
会留下贝壳作为谢礼。','来布置你的露台，
迎接第一位客人吧！','首先，给碗里添上食物吧。
点一下食物碗。','食物添好了！
接下来去商店买一个玩具吧。','有祖鲁瓦来玩了！
它正在玩你放的皮球呢。','点一下祖鲁瓦，
和它打个招呼吧。','用手指在祖鲁瓦身上来回抚摸，
把爱心填满吧。','它很开心！
多和它玩，就能成为好朋友。','准备就绪！
放上更多玩具，等待新的祖鲁瓦吧。','这里是相册，
为这只祖鲁瓦拍的照片都在这里。','点一下照片，
就能把它设为最佳照片。','拖动一张照片到另一张上，
就能交换它们的位置。','把照片拖到垃圾桶上，
就能把它删掉。','相册的用法就是这些了，
多拍些可爱的照片吧！','买好食物了！
要回到露台添食物吗？','买好玩具了！
要现在把它摆到露台上吗？','露台变大了！
要回去看看吗？','我在海边露台遇见了可爱的祖鲁瓦！#祖鲁瓦露台','要换成新的食物吗？
碗里剩下的食物会被收走哦。','要把这个玩具收起来吗？
正在玩的祖鲁瓦会留下贝壳离开。','要把这个玩具从露台上收回吗？','碗里的食物吃完啦！祖鲁瓦们在等你添食物哦。','好久不见！露台上好像来了新的祖鲁瓦。');
INSERT INTO userSetting VALUES(1,'default_name',1,1,1);
INSERT INTO userToy VALUES(1,2001);
INSERT INTO userFood VALUES(1,3001,-1,1);
INSERT INTO userFood VALUES(2,3002,0,0);
INSERT INTO userFood VALUES(3,3003,0,0);
INSERT INTO userBlubby VALUES(1,1001,4,0,6,0);
INSERT INTO userBlubby VALUES(2,1002,1,0,1,0);
INSERT INTO userBlubby VALUES(3,1003,0,0,0,0);
INSERT INTO userBlubby VALUES(4,1004,0,0,0,0);
INSERT INTO userBlubby VALUES(5,1005,0,0,0,0);
INSERT INTO userBlubby VALUES(6,1006,1,0,1,0);
INSERT INTO userBlubby VALUES(7,1007,0,0,0,0);
INSERT INTO userBlubby VALUES(8,1008,0,0,0,0);
INSERT INTO userBlubby VALUES(9,1009,0,0,0,0);
INSERT INTO userBlubby VALUES(10,1010,0,0,0,0);
INSERT INTO userBlubby VALUES(11,1011,0,0,0,0);
INSERT INTO userBlubby VALUES(12,1012,0,0,0,0);
INSERT INTO userBlubby VALUES(13,1013,1,0,1,0);
INSERT INTO userBlubby VALUES(14,1014,0,0,0,0);
INSERT INTO userBlubby VALUES(15,1015,0,0,0,0);
INSERT INTO userBlubby VALUES(16,1016,0,0,0,0);
INSERT INTO userBlubby VALUES(17,1017,0,0,0,0);
INSERT INTO userBlubby VALUES(18,1018,0,0,0,0);
INSERT INTO userBlubby VALUES(19,1019,0,0,0,0);
INSERT INTO userBlubby VALUES(20,1020,0,0,0,0);
INSERT INTO userBlubby VALUES(21,1021,0,0,0,0);
INSERT INTO userBlubby VALUES(22,1022,0,0,0,0);
INSERT INTO userBlubby VALUES(23,1023,0,0,0,0);
INSERT INTO userBlubby VALUES(24,1024,0,0,0,0);
INSERT INTO userBlubby VALUES(25,1025,0,0,0,0);
INSERT INTO userBlubby VALUES(26,1026,0,0,0,0);
INSERT INTO userBlubby VALUES(27,1027,0,0,0,0);
INSERT INTO userBlubby VALUES(28,1028,0,0,0,0);
INSERT INTO userBlubby VALUES(29,1029,0,0,0,0);
INSERT INTO userBlubby VALUES(30,1030,0,0,0,0);
INSERT INTO userBlubby VALUES(31,1031,0,0,0,0);
INSERT INTO userPhoto VALUES(1,1001,'1799015369.png',0,0);
INSERT INTO userStatus VALUES(1,500,60,33,'1799022574',14,'1799015367',3001,0,8,0,0,0,0,0,'3540');
INSERT INTO userShell VALUES(1,1001,3,0,2001);
INSERT INTO userShell VALUES(2,1002,3,0,2001);
INSERT INTO userShell VALUES(3,1013,3,0,2001);
INSERT INTO userShell VALUES(4,1006,3,0,2001);
INSERT INTO userShell VALUES(5,1001,3,0,2001);
INSERT INTO userField VALUES(1,0,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(2,1,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(3,2,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(4,3,'1001,1001,0,0,0','0,0,0,0,0',2001,'1799022634',26,3001);
INSERT INTO userField VALUES(5,4,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(6,5,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(7,6,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(8,7,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(9,8,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(10,9,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(11,10,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(12,11,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(13,12,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userField VALUES(14,13,'0,0,0,0,0','0,0,0,0,0',0,'0',0,3001);
INSERT INTO userSchedule VALUES(1,3,'1001,1001,0,0,0',2001,3001,23,'1799023955');
INSERT INTO userSchedule VALUES(2,3,'1001,1013,0,0,0',2001,3001,36,'1799026115');
INSERT INTO userTreasure VALUES(1,4001,0);
INSERT INTO userTreasure VALUES(2,4002,0);
INSERT INTO userTreasure VALUES(3,4003,0);
INSERT INTO userTreasure VALUES(4,4004,0);
INSERT INTO userTreasure VALUES(5,4005,0);
INSERT INTO userTreasure VALUES(6,4006,0);
INSERT INTO userTreasure VALUES(7,4007,0);
INSERT INTO userTreasure VALUES(8,4008,0);
INSERT INTO userTreasure VALUES(9,4009,0);
INSERT INTO userTreasure VALUES(10,4010,0);
INSERT INTO userTreasure VALUES(11,4011,0);
INSERT INTO userTreasure VALUES(12,4012,0);
INSERT INTO userTreasure VALUES(13,4013,0);
INSERT INTO userTreasure VALUES(14,4014,0);
INSERT INTO userTreasure VALUES(15,4015,0);
INSERT INTO userTreasure VALUES(16,4016,0);
INSERT INTO userTreasure VALUES(17,4017,0);
INSERT INTO userTreasure VALUES(18,4018,0);
INSERT INTO userTreasure VALUES(19,4019,0);
INSERT INTO userTreasure VALUES(20,4020,0);
INSERT INTO userTreasure VALUES(21,4021,0);
INSERT INTO userTreasure VALUES(22,4022,0);
INSERT INTO userTreasure VALUES(23,4023,0);
INSERT INTO userTreasure VALUES(24,4024,0);
INSERT INTO userTreasure VALUES(25,4025,0);
INSERT INTO userTreasure VALUES(26,4026,0);
INSERT INTO userTreasure VALUES(27,4027,0);
INSERT INTO userTreasure VALUES(28,4028,0);
INSERT INTO userTreasure VALUES(29,4029,0);
INSERT INTO userTreasure VALUES(30,4030,0);
INSERT INTO userTreasure VALUES(31,4031,0);
