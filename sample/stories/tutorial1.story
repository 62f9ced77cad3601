# The very first story: the heroine meets her first cell, and the player gives her name.
story Tutorial1
packaged prefab/Content/Tutorial/Tutorial1
code 1
music NUVO_Story_01.a

bg room
face basic
누보: 으음... 오늘도 노래 연습을 하다가 잠들어 버렸네.
face shock
누보: 어라? 방 안에 작고 말랑한 게 굴러다니잖아!
show mallang
말랑이: 말랑! 말랑말랑!
face confuse
누보: 말랑... 이 네 이름이야? 설마 내 노래를 듣고 온 거야?
face smile
말랑이: 말랑! (고개를 끄덕끄덕)
face laugh
누보: 좋아, 그럼 오늘부터 우리는 한 팀이야!
event nickname
face smile
누보: 그런데 말이야, 무대에 서려면 이름표가 필요하대. 네 이름을 알려 줄래?
누보: 멋진 이름이다, {0}! 자, 첫 노래를 불러 보자. 박자에 맞춰 톡톡 눌러 주면 돼!
